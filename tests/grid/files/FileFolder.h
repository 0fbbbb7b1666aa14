#pragma once
// A test's own folder for the files the grid writes and reads: paths in it, a file's bytes
// ("<missing>" for none) and a file written whole.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class GridFileFolder : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
    QByteArray Bytes(const QString& name) const
    {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void Write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};
