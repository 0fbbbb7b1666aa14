#pragma once
// How the program stays answering while a save waits for another program's write (up to a
// minute, see Connection::setBusyNotice). A write that begins a transaction of its own is tried
// again after each pause, and the pause is the program's: the main window runs its event loop
// in it, so that windows paint and a screen reader gets its answers. Nothing of the connection
// is under way during a pause, so what runs in it may read the database. Without a pause set,
// the wait sleeps inside SQLite, as it does for a statement within a transaction.
#include <functional>

namespace data {

using BusyPause = std::function<void(int ms)>;
void setBusyPause(BusyPause pause);

} // namespace data
