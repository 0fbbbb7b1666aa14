/*
 * Lays out and paints a small HTML-like markup on a canvas, one line at a time, and reports
 * measurements, plain text and which anchor lies under a given point. RenderHTMLText builds a
 * Renderer whose run loop calls renderLine twice per line: a measuring pass finds where the line
 * ends, how tall and wide it is and which widths its runs have, then, unless only measuring, a
 * drawing pass replays the same stretch from a saved copy of the tag state. Tags change the shared
 * State and the canvas font directly through applyTag, imageTag, anchorOpen and anchorClose.
 * Widths stored by the first pass are read back in the same order by the second, so both passes
 * must cut identical runs.
 */
#include "grid/text/TxgridHTML.h"
#include "grid/text/TxgridHTMLTags.h"
#include "grid/text/TxgridStrings.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>

namespace grid {

namespace {

using html::Tag;

// Horizontal step per list nesting level: at level 2 the bullet is drawn 12 px in and the item's
// text starts 24 px in.
constexpr int kListIndent = 12;
// Drawn for odd list levels; even levels use the letter "o".
const QChar kBullet(0x2022);

// Converts a size given at 96 pixels per inch to the canvas resolution, rounding to nearest since
// 48 is half of 96: v 10 at 120 ppi gives (1200 + 48) / 96 = 13, that is 12.5 rounded up. The
// product is taken in 64 bits so large sizes cannot overflow.
int scaled(int v, int ppi) { return int((qint64(v) * ppi + 48) / 96); }

// What a line's measuring pass hands to its drawing pass.
struct LineVals {
    int x = 0; // x offset reached, from the line's left edge
    // Tallest of the font height, any turned run's box height and any picture height met on the
    // line.
    int height = 0;
    // Extra room below the line for subscript runs, a quarter of their font height (16 px font
    // gives 4).
    int subOff = 0;
    // Extra room above the line for superscript runs, a quarter of their font height.
    int supOff = 0;
    int picOff = 0;   // the text raised for pictures aligned to the top or middle
    int trailing = 0; // width of the space ending the last run
};

// Filled only in the drawing pass, and only for anchors; run turns these flags into its return
// value.
struct LineHits {
    // The point's x lies on an anchor run and its y inside the line rect; run then narrows y to
    // the font band above the line's bottom.
    bool text = false;
    // The point lies inside a picture placed within an anchor.
    bool picture = false;
    bool turned = false; // the point lies in the box of a turned run of an anchor
};

// The box that a run w wide and h high takes when turned by the angle of its font, and where
// the run's own top-left corner goes for its glyphs to fill that box from (0, 0).
struct TurnedBox {
    int w = 0, h = 0;
    QPointF origin;
};

// Rotates the run's rect by the font's orientation, which is in tenths of a degree, and takes the
// bounding box; translating by the negated top-left puts that box at (0, 0). At 900 a 40 by 10 run
// maps to x 0..10, y -40..0, so the box is 10 wide, 40 high with origin (0, 40): the glyphs rise
// from the box's bottom-left corner.
TurnedBox turnedBox(const ui::Font& f, int w, int h)
{
    QTransform t;
    t.rotate(-f.orientation / 10.0);
    const QRectF r = t.mapRect(QRectF(0, 0, w, h));
    return {int(std::lround(r.width())), int(std::lround(r.height())), -r.topLeft()};
}

// Everything tags change. Both passes over a line start from the same copy, so that what is
// drawn is what was measured.
struct State {
    ui::Font font;
    // Background colour filled behind unturned text runs; clNone means no fill.
    ui::Color brush = ui::clNone;
    std::vector<ui::Font> rotated; // fonts replaced by rotation tags
    // Number of anchors opened so far in the whole text, so it is the 1-based number of the
    // current anchor; FocusAnchor is compared with it minus one, HoverAnchor with it directly.
    int anchorCount = 0;
    bool inAnchor = false;
    QString anchorHref;
    // Whether the current anchor got underline and hover colours, so that closing it undoes only
    // what opening it did.
    bool anchorStyled = false;
    bool anchorBrushSaved = false;
    bool anchorColorSaved = false;
    ui::Color anchorSavedBrush = ui::clNone;
    ui::Color anchorSavedColor = 0;
    int anchorStartX = 0; // where the anchor began, in canvas coordinates
    // The point was found on the current anchor in a drawing pass and its rect is not reported
    // yet; anchorClose or the end of run reports it.
    bool hitPending = false;
    bool inFocus = false;
    // Left edge of the dotted focus frame on the current line; reset to the line's left edge when
    // the focus anchor continues from the line before.
    int focusStartX = 0;
    // Nesting depth of opening tags that start with U but are not exactly "<U>".
    int listLevel = 0;
    bool hidden = false, error = false, shadow = false, sub = false, sup = false;
    // Set by the first highlight tag so that nested ones keep the colour and brush saved before
    // the outermost.
    bool hiOpen = false;
    ui::Color hiSavedColor = 0;
    ui::Color hiSavedBrush = ui::clNone;
    // Brush in force before the last font tag with a background colour; the closing font tag
    // restores it, so nested font tags are not stacked.
    ui::Color fontSavedBrush = ui::clNone;
    // A paragraph background is open; every line drawn while it stays set is filled across the
    // full width of the bounds.
    bool paraBg = false;
    ui::Color paraColor = ui::clNone;
    ui::Color paraSavedBrush = ui::clNone;
    int align = 0; // 0 left, 1 right, 2 centre
    // Pixel offset from the paragraph's INDENT attribute, added to each line's left edge after
    // alignment.
    int indent = 0;
};

// A picture named by an image tag.
struct Pic {
    // Index draws from the image list in the options, SysIcon through DrawSystemIcon, Picture from
    // a THTMLPicture found in the picture list or cache.
    enum Kind { None, Index, SysIcon, Picture } kind = None;
    int index = -1;
    // Chosen by the "LSYS:" prefix rather than "SSYS:".
    bool large = false;
    // Icon name after the five-character prefix.
    QString source;
    THTMLPicture* picture = nullptr;
    // Size on the canvas, scaled from 96 ppi, or the tag's WIDTH and HEIGHT when both are at least
    // 1.
    int w = 0, h = 0;
    bool stretched = false;
};

// State, tag search cache and width list start from their initial values only at construction;
// RenderHTMLText builds a fresh instance for each call.
class Renderer {
public:
    Renderer(ui::Canvas& Canvas, const ui::Rect& Bounds, const THTMLRenderOptions& Options, THTMLRenderResult& Result)
        : canvas_(Canvas), m_(Canvas.measurer()), bounds_(Bounds), opt_(Options), res_(Result),
          ppiX_(CanvasPixelsPerInchX(Canvas)), ppiY_(CanvasPixelsPerInchY(Canvas))
    {}

    bool run(const QString& Text);

private:
    // Consumed keeps laying out the line; LineAfter takes the tag and then ends the line;
    // LineBefore leaves the tag unconsumed so it begins the next line.
    enum class TagEnd { Consumed, LineAfter, LineBefore };

    qsizetype renderLine(qsizetype pos, qsizetype end, LineVals& lv, bool drawPass, const ui::Rect& lr, bool& dropRest,
                         LineHits& hits);
    TagEnd applyTag(const Tag& tag, bool closingAllowed, LineVals& lv, bool drawPass, const ui::Rect& lr,
                    int& listItems, bool consumedAny, LineHits& hits);
    TagEnd imageTag(const Tag& tag, LineVals& lv, bool drawPass, const ui::Rect& lr, bool consumedAny, LineHits& hits);
    void bodyTag(const Tag& tag);
    void anchorOpen(const Tag& tag, LineVals& lv, bool drawPass, const ui::Rect& lr);
    void anchorClose(const LineVals& lv, bool drawPass, const ui::Rect& lr);

    Pic resolve(const QString& Source);
    THTMLPicture* fromCache(const QString& URL);
    void drawPicture(const Pic& p, int x, int y);
    void drawRun(const QString& run, const QString& shown, int x, int bottom, int w, ui::Color color);
    void drawFocus(int x0, int x1, const ui::Rect& lr, const LineVals& lv);
    void drawZigzag(int x0, int x1, int bottom);
    void fill(const ui::Rect& r, ui::Color c);
    void line(int x0, int y, int x1, ui::Color c);
    void setPainterFont();

    ui::Font& font() { return canvas_.font; }
    void measuredFont(); // the font measured below is the canvas's
    int fontHeight();
    int spaceWidth();
    int runWidth(const QString& shown, bool drawPass);
    // Hit testing still runs in the drawing pass when this is false, for example with HitTestOnly
    // set.
    bool drawing(bool drawPass) const { return drawPass && !opt_.HitTestOnly && canvas_.painter(); }
    qsizetype nextTag(qsizetype pos);

    ui::Canvas& canvas_;
    const ui::TextMeasurer& m_;
    const ui::Rect bounds_;
    const THTMLRenderOptions& opt_;
    THTMLRenderResult& res_;
    const int ppiX_, ppiY_;

    QString text_;
    // The "<" found last (the text's size when none) and where the search began: no "<" stands
    // between, so every run of that stretch finds it without searching the rest again.
    qsizetype tagFrom_ = 0, tagAt_ = -1;
    State st_;
    // Font on entry: closing tags restore name, size and colour from it rather than from the
    // enclosing tag, and run puts it back at the end.
    ui::Font startFont_;
    // The canvas brush colour on entry, or clNone if that brush was clear; used as the text colour
    // when blinking is off and to clear the box behind multi-frame pictures.
    ui::Color entryBrush_ = ui::clNone;
    int width_ = 0; // of the bounds
    // Reset at each renderLine; decides whether an anchor's hit rect starts where the anchor began
    // or at the line's left edge.
    bool anchorBeganThisLine_ = false;
    // The last drawn line's rect and the x its drawing pass reached, used to report an anchor
    // still open at the end of the text.
    ui::Rect lastRect_;
    int lastX_ = 0;

    // The font last handed to the painter and its Qt font, so unchanged fonts are not set again
    // for every run.
    bool painterFontSet_ = false;
    ui::Font painterFont_;
    QFont qfont_;

    // The height and the width of a space of the font asked last (-1: not measured yet), and
    // the widths of the runs of the line as its measuring pass found them (the drawing pass
    // cuts the same runs in the same fonts).
    ui::Font heightFont_;
    int height_ = -1;
    int space_ = -1;
    std::vector<int> widths_;
    // Index of the next stored width the drawing pass reads.
    std::size_t nextWidth_ = 0;
};

// Re-measures only when size, style or name differ from the font measured last; a change of colour
// alone keeps the cached height. Clearing space_ makes spaceWidth measure again lazily for the new
// font.
void Renderer::measuredFont()
{
    const ui::Font& f = canvas_.font;
    if (height_ < 0 || f.size != heightFont_.size || f.style != heightFont_.style || f.name != heightFont_.name) {
        heightFont_ = f;
        height_ = m_.height(f);
        space_ = -1;
    }
}

int Renderer::fontHeight()
{
    measuredFont();
    return height_;
}

int Renderer::spaceWidth()
{
    measuredFont();
    if (space_ < 0)
        space_ = m_.width(canvas_.font, QStringLiteral(" "));
    return space_;
}

// The measuring pass appends each run's width; the drawing pass hands them back in the same order
// instead of measuring again. Hidden runs skip this in both passes, so the indices stay aligned;
// if the drawing pass asks for more widths than were stored, it measures afresh.
int Renderer::runWidth(const QString& shown, bool drawPass)
{
    if (drawPass && nextWidth_ < widths_.size())
        return widths_[nextWidth_++];
    const int w = m_.width(font(), shown);
    if (!drawPass)
        widths_.push_back(w);
    return w;
}

// Returns the position of the first "<" at or after pos, or the text's size. Three cases: pos
// beyond the cached "<" searches forward from pos; pos before where the last search began searches
// only up to that point, since the cached "<" is the first after it; otherwise the cached answer
// holds. For "ab<b>cd": pos 0 finds 2, pos 1 returns 2 unsearched, pos 5 finds 7, the size.
qsizetype Renderer::nextTag(qsizetype pos)
{
    if (pos > tagAt_) {
        tagAt_ = text_.indexOf(QLatin1Char('<'), pos);
        if (tagAt_ < 0)
            tagAt_ = text_.size();
    } else if (pos < tagFrom_) { // back to a line's start: only the text before the stretch is new
        const qsizetype k = QStringView(text_).mid(pos, tagFrom_ - pos).indexOf(QLatin1Char('<'));
        if (k >= 0)
            tagAt_ = pos + k;
    } else {
        return tagAt_;
    }
    tagFrom_ = pos;
    return tagAt_;
}

bool Renderer::run(const QString& Text)
{
    startFont_ = canvas_.font;
    entryBrush_ = canvas_.brush.style == ui::BrushStyle::Clear ? ui::clNone : canvas_.brush.color;
    const ui::Brush entryBrush = canvas_.brush;
    st_.brush = ui::clNone;
    // Saved colours start as the entry colour, so a closing tag without a matching opening one
    // restores that colour.
    st_.hiSavedColor = st_.anchorSavedColor = startFont_.color;
    width_ = bounds_.width();
    text_ = html::PrepareText(Text);

    // Lines are laid out one pixel in from the left edge of the bounds.
    const int layoutLeft = bounds_.Left + 1;
    int top = bounds_.Top;
    bool hit = false;
    qsizetype pos = 0;
    while (pos < text_.size()) {
        // Subscript and superscript never carry over to a new line.
        st_.sub = st_.sup = false;
        // Tags change canvas_.font directly, so copying it into State makes the snapshot below
        // cover the font as well.
        st_.font = canvas_.font;
        const State lineStart = st_;
        LineVals lv;
        // A line with nothing taller on it still advances by one font height.
        lv.height = fontHeight();
        bool dropRest = false;
        LineHits hits;
        qsizetype lineEnd =
            renderLine(pos, text_.size(), lv, false, {layoutLeft, top, bounds_.Right, top + lv.height}, dropRest, hits);
        if (lineEnd <= pos) // cannot happen by the fit rules; never loop on the same text
            lineEnd = pos + 1;
        // The width of a space ending the line is not counted: "Hello " measured to 50 with a
        // 5-pixel trailing space gives 45.
        const int lineWidth = lv.x - lv.trailing;
        res_.MaxLineWidth = std::max(res_.MaxLineWidth, lineWidth);

        ui::Rect lr{layoutLeft, top, bounds_.Right, top + lv.height + lv.subOff + lv.supOff};
        // Alignment and indent are read after the measuring pass, so a paragraph tag anywhere on
        // the line sets them for the whole line and for later lines until changed. Centred
        // example: layoutLeft 1, Right 200, width 99 leaves 100, so the line starts at 51. Right
        // alignment never starts the line left of layoutLeft.
        if (st_.align == 1)
            lr.Left = std::max(lr.Left, bounds_.Right - lineWidth);
        else if (st_.align == 2 && bounds_.Right - layoutLeft - lineWidth > 0)
            lr.Left += (bounds_.Right - layoutLeft - lineWidth) / 2;
        lr.Left += st_.indent;

        if (!opt_.MeasureOnly) {
            // The drawing pass replays the line's tags from the same starting state and font the
            // measuring pass saw.
            st_ = lineStart;
            canvas_.font = lineStart.font;
            // Keeps the measured height and offsets, which the drawing pass needs for baselines,
            // but restarts x.
            LineVals dv = lv;
            dv.x = 0;
            bool unused = false;
            // Drawn only up to where the measuring pass ended the line.
            renderLine(pos, lineEnd, dv, true, lr, unused, hits);
            lastRect_ = lr;
            lastX_ = lr.Left + dv.x;
            const int bottom = lr.Bottom - lv.picOff;
            // A text hit counts only when y falls in the font-height band that ends at the line's
            // bottom less the picture raise; pictures and turned runs were already tested against
            // their own boxes.
            if ((hits.text && opt_.HitY > bottom - fontHeight() && opt_.HitY < bottom) || hits.picture || hits.turned)
                hit = true;
        }
        const int advance = lv.height + lv.subOff + lv.supOff;
        top += advance;
        res_.TotalHeight += advance;
        // After a run was cut short without word wrap, nothing more is laid out.
        pos = dropRest ? text_.size() : lineEnd;
        // When only measuring, every line is counted so TotalHeight covers the whole text;
        // otherwise the line that crosses the bottom is still drawn, then layout stops.
        if (!opt_.MeasureOnly && top >= bounds_.Bottom)
            break;
    }
    // An anchor left open at the end still reports the point found on it.
    if (st_.hitPending) {
        res_.HitAnchorIndex = st_.anchorCount;
        // Left edge is where the anchor began if it began on the last line, otherwise that line's
        // left edge.
        res_.HitAnchorRect = {anchorBeganThisLine_ ? st_.anchorStartX : lastRect_.Left, lastRect_.Top, lastX_,
                              lastRect_.Bottom};
    }
    // An empty text still reports one line's height.
    if (res_.TotalHeight == 0)
        res_.TotalHeight = fontHeight();
    res_.AnchorCount = st_.anchorCount;
    canvas_.font = startFont_;
    canvas_.brush = entryBrush;
    return hit;
}

// Lays out one line from pos, never past end, and returns the position after the last item taken.
// In the measuring pass it decides where the line ends, fills lv and collects plain text and
// widths; in the drawing pass it replays the same items with lv's measured values, draws, and
// tests the hit point.
qsizetype Renderer::renderLine(qsizetype pos, qsizetype end, LineVals& lv, bool drawPass, const ui::Rect& lr,
                               bool& dropRest, LineHits& hits)
{
    const bool draw = drawing(drawPass);
    const bool measuring = !drawPass;
    anchorBeganThisLine_ = false;
    // Widths are cleared only when measuring; the drawing pass reads them.
    if (measuring)
        widths_.clear();
    nextWidth_ = 0;
    if (drawPass && st_.inFocus)
        st_.focusStartX = lr.Left + 1;
    // A paragraph background opened on an earlier line is painted first, under this line's text.
    if (draw && st_.paraBg)
        fill({bounds_.Left, lr.Top, bounds_.Right, lr.Bottom}, st_.paraColor);

    int listItems = 0;
    // A run following a run that did not end in a space continues the same word, split only by
    // tags.
    bool prevRun = false, prevSpace = false;
    // Set once anything was taken on this line; with word wrap the first item always stays, so
    // every line takes at least one.
    bool consumedAny = false;
    bool lineEnded = false;
    while (pos < end && !lineEnded) {
        // A text run: up to the next tag, or with word wrap through the next space.
        const qsizetype lt = std::min(nextTag(pos), end);
        qsizetype runEnd = lt;
        if (opt_.WordWrap) {
            // The run keeps its trailing space: "one two<b>" gives the runs "one " and "two".
            const qsizetype sp = QStringView(text_).mid(pos, lt - pos).indexOf(QLatin1Char(' '));
            if (sp >= 0)
                runEnd = pos + sp + 1;
        }
        if (runEnd > pos) {
            // The converted run is what drawRun draws, while shown is what is measured and added
            // to the plain text.
            const QString run = html::ConvertRun(text_.mid(pos, runEnd - pos));
            const QString shown = html::ShownText(run);
            // Hidden runs take no width and are not drawn, yet their text still goes into
            // PlainText below.
            if (!st_.hidden) {
                const int h = fontHeight();
                const int w = runWidth(shown, drawPass);
                // A turned run takes the box its turned glyphs fill, on the line and across it.
                const bool turned = font().orientation != 0;
                const TurnedBox box = turned ? turnedBox(font(), w, h) : TurnedBox{w, h, {}};
                const int newX = lv.x + box.w;
                if (measuring) {
                    if (st_.sub)
                        lv.subOff = std::max(lv.subOff, h / 4);
                    if (st_.sup)
                        lv.supOff = std::max(lv.supOff, h / 4);
                    lv.height = std::max(lv.height, box.h);
                    // A word split by tags stays together; with word wrap a word wider than
                    // the bounds stays alone on its line.
                    const bool fits = newX < width_ || (prevRun && !prevSpace)
                        || (opt_.WordWrap && ((!prevRun && box.w >= width_) || !consumedAny));
                    if (!fits) {
                        if (opt_.WordWrap)
                            break;       // the run starts the next line
                        // Without word wrap the run is still taken and later drawn elided; the
                        // line's end then stops all layout.
                        dropRest = true; // drawn cut short; nothing after it is laid out
                    }
                } else {
                    const int x0 = lr.Left + lv.x;
                    // Baselines with subOff 4, supOff 4 and lr.Bottom 120: subscript at 120, plain
                    // text at 116, superscript at 112; picOff raises them all alike.
                    int bottom = lr.Bottom - lv.picOff;
                    if (st_.sup)
                        bottom -= lv.subOff + lv.supOff;
                    else if (!st_.sub)
                        bottom -= lv.subOff;
                    // Only runs inside an anchor are hit-tested, against the run's horizontal
                    // extent and the full line rect.
                    if (st_.inAnchor && opt_.HitY >= lr.Top && opt_.HitY < lr.Bottom && opt_.HitX >= x0
                        && opt_.HitX < lr.Left + newX) {
                        hits.text = true;
                        hits.turned = hits.turned || (turned && opt_.HitY > bottom - box.h && opt_.HitY < bottom);
                        st_.hitPending = true;
                        res_.HitAnchorHref = st_.anchorHref;
                    }
                    if (st_.inFocus)
                        res_.FocusAnchorHref = st_.anchorHref;
                    if (draw) {
                        // Turned runs get no background, and the fill is clipped at the line's
                        // right edge.
                        if (st_.brush != ui::clNone && !turned)
                            fill({x0, bottom - h, std::min(x0 + w, lr.Right), bottom}, st_.brush);
                        // The shadow is drawn first so the text lies over it.
                        if (st_.shadow)
                            drawRun(run, shown, x0 + opt_.ShadowOffset, bottom + opt_.ShadowOffset, w,
                                    opt_.ShadowColor);
                        drawRun(run, shown, x0, bottom, w, font().color);
                        if (st_.error)
                            drawZigzag(x0, lr.Left + newX, lr.Bottom - lv.subOff);
                    }
                }
                lv.x = newX;
                prevRun = true;
                prevSpace = run.endsWith(QLatin1Char(' '));
                if (measuring) {
                    const int space = prevSpace ? spaceWidth() : 0;
                    // For a turned run, the trailing part is how much the space widens the turned
                    // box, found by turning the run without its space.
                    lv.trailing = turned && space ? box.w - turnedBox(font(), w - space, h).w : space;
                }
            }
            // Collected only while measuring, so each line's text is added once.
            if (measuring)
                res_.PlainText += shown;
            pos = runEnd;
            consumedAny = true;
            if (dropRest)
                break;
            continue;
        }

        // A tag. One without its ">" ends the text.
        const qsizetype gt = text_.indexOf(QLatin1Char('>'), pos);
        if (gt < 0 || gt >= end) {
            pos = end;
            if (measuring)
                dropRest = true;
            break;
        }
        const Tag tag(text_.mid(pos, gt - pos + 1));
        // Closing tags are honoured only when at least four characters remain from the "<", as in
        // "</A>".
        const TagEnd e = applyTag(tag, text_.size() - pos >= 4, lv, drawPass, lr, listItems, consumedAny, hits);
        // pos stays at the tag, so the returned position starts the next line with it.
        if (e == TagEnd::LineBefore)
            break;
        pos = gt + 1;
        consumedAny = true;
        if (e == TagEnd::LineAfter)
            lineEnded = true;
    }
    // A focus anchor open at the end of the line is framed to the line's end.
    if (draw && st_.inFocus)
        drawFocus(st_.focusStartX, lr.Left + lv.x, lr, lv);
    return pos;
}

// Dispatches on the character after "<" in the upper-cased tag, after a "/" for closing tags. Font
// changes go straight to the canvas font, which the runs after the tag then measure and draw with;
// other changes go into st_.
Renderer::TagEnd Renderer::applyTag(const Tag& tag, bool closingAllowed, LineVals& lv, bool drawPass,
                                    const ui::Rect& lr, int& listItems, bool consumedAny, LineHits& hits)
{
    const bool draw = drawing(drawPass);
    const QString& u = tag.Upper;
    // Tags shorter than three characters change nothing.
    if (u.size() < 3)
        return TagEnd::Consumed;
    const QChar c1 = u.at(1);

    if (c1 == QLatin1Char('/')) {
        if (!closingAllowed)
            return TagEnd::Consumed;
        switch (u.at(2).unicode()) {
        case 'A': anchorClose(lv, drawPass, lr); break;
        case 'B':
            // Closing tags starting with B other than "</B>" restore the entry colour unless
            // colours are kept.
            if (tag.starts(QLatin1String("</B>")))
                font().setStyle(ui::fsBold, false);
            else if (!opt_.KeepColors)
                font().color = startFont_.color; // ends blinking
            break;
        case 'E': st_.error = false; break;
        case 'F':
            // Name and size return to the entry font, not to an enclosing font tag's.
            font().name = startFont_.name;
            font().size = startFont_.size;
            if (!opt_.KeepColors) {
                font().color = startFont_.color;
                st_.brush = st_.fontSavedBrush;
            }
            break;
        case 'H':
            if (st_.hiOpen) {
                font().color = st_.hiSavedColor;
                st_.brush = st_.hiSavedBrush;
                st_.hiOpen = false;
            }
            break;
        case 'I': font().setStyle(ui::fsItalic, false); break;
        case 'P':
            if (st_.paraBg) {
                st_.brush = st_.paraSavedBrush;
                st_.paraBg = false;
            }
            // A closing paragraph tag always ends the line, whether or not it had a background.
            return TagEnd::LineAfter;
        case 'R':
            RestoreFont(canvas_, st_.rotated); // nothing to restore: ignored
            break;
        case 'S':
            // Any closing tag starting with "</SU" clears subscript and superscript together.
            if (tag.starts(QLatin1String("</SU")))
                st_.sub = st_.sup = false;
            else if (tag.starts(QLatin1String("</SH")))
                st_.shadow = false;
            else
                font().setStyle(ui::fsStrikeOut, false);
            break;
        case 'U':
            // "</U>" always clears underline; other closing U tags close a list level while one is
            // open and clear underline otherwise.
            if (!tag.starts(QLatin1String("</U>")) && st_.listLevel > 0)
                --st_.listLevel;
            else
                font().setStyle(ui::fsUnderline, false);
            break;
        case 'Z': st_.hidden = false; break;
        default: break;
        }
        return TagEnd::Consumed;
    }

    switch (c1.unicode()) {
    case 'B':
        if (tag.starts(QLatin1String("<B>"))) {
            font().setStyle(ui::fsBold, true);
        } else if (tag.starts(QLatin1String("<BR"))) {
            // A line break adds a carriage return to the plain text once, in the measuring pass.
            if (!drawPass)
                res_.PlainText += QChar(13);
            return TagEnd::LineAfter;
        } else if (tag.starts(QLatin1String("<BL"))) {
            // While blinking is off, text takes the entry brush colour.
            if (!opt_.BlinkOn)
                font().color = entryBrush_;
        } else if (tag.starts(QLatin1String("<BO"))) {
            // The body tag paints only in a drawing pass that really draws.
            if (draw)
                bodyTag(tag);
        }
        break;
    case 'I':
        if (tag.starts(QLatin1String("<I>"))) {
            font().setStyle(ui::fsItalic, true);
        } else if (tag.starts(QLatin1String("<IN"))) {
            // Reads a quoted number after an X, for example X="80": the pen jumps to 80 pixels
            // from the line's left unless it is already past that, and the trailing width is reset
            // so the jump is kept.
            const qsizetype at = u.indexOf(QLatin1Char('X'), 3);
            if (at >= 0) {
                const qsizetype q1 = u.indexOf(QLatin1Char('"'), at),
                                q2 = q1 < 0 ? -1 : u.indexOf(QLatin1Char('"'), q1 + 1);
                bool ok = false;
                const int x = q2 < 0 ? 0 : u.mid(q1 + 1, q2 - q1 - 1).toInt(&ok);
                if (ok && x > lv.x) {
                    lv.x = x;
                    lv.trailing = 0;
                }
            }
        } else if (tag.starts(QLatin1String("<IM"))) {
            return imageTag(tag, lv, drawPass, lr, consumedAny, hits);
        }
        break;
    case 'U':
        if (tag.starts(QLatin1String("<U>")))
            font().setStyle(ui::fsUnderline, true);
        else
            ++st_.listLevel;
        break;
    case 'L': {
        // While measuring, a second list item on the same line ends the line before it, so each
        // item starts its own line.
        if (!drawPass && listItems >= 1)
            return TagEnd::LineBefore; // each item starts a line
        ++listItems;
        if (draw) {
            const QString bullet = st_.listLevel % 2 == 1 ? QString(kBullet) : QStringLiteral("o");
            const int bottom = lr.Bottom - lv.picOff - lv.subOff;
            // The bullet is drawn one indent step short of the text: at level 1 it sits at the
            // pen, and the text starts 12 px further.
            drawRun(bullet, bullet, lr.Left + lv.x + kListIndent * std::max(0, st_.listLevel - 1), bottom,
                    m_.width(font(), bullet), font().color);
        }
        lv.x += kListIndent * st_.listLevel;
        lv.trailing = 0;
        break;
    }
    case 'S':
        if (tag.starts(QLatin1String("<S>")))
            font().setStyle(ui::fsStrikeOut, true);
        else if (tag.starts(QLatin1String("<SH")))
            st_.shadow = true;
        else if (tag.starts(QLatin1String("<SUB>")))
            st_.sub = true;
        else if (tag.starts(QLatin1String("<SUP>")))
            st_.sup = true;
        break;
    case 'H':
        if (tag.starts(QLatin1String("<HI"))) {
            // Only the outermost highlight saves the colour and brush to restore.
            if (!st_.hiOpen) {
                st_.hiSavedColor = font().color;
                st_.hiSavedBrush = st_.brush;
            }
            st_.hiOpen = true;
            font().color = ui::clHighlightText;
            st_.brush = ui::clHighlight;
        } else if (tag.starts(QLatin1String("<HR"))) {
            // The rule is drawn in black one pixel below the line, across the full bounds, and the
            // line ends after it.
            if (draw)
                line(bounds_.Left, lr.Bottom + 1, bounds_.Right, ui::clBlack);
            return TagEnd::LineAfter;
        }
        break;
    case 'A': anchorOpen(tag, lv, drawPass, lr); break;
    case 'F': {
        bool found = false;
        const QString face = tag.attr(QLatin1String("FACE"), true, &found);
        if (!face.isEmpty())
            font().name = face;
        if (!opt_.KeepColors) {
            const QString color = tag.attr(QLatin1String(" COLOR"));
            if (!color.isEmpty())
                font().color = html::AttrColor(color);
            const QString bg = tag.attr(QLatin1String("BGCOLOR"));
            if (!bg.isEmpty()) {
                // Saved at each font tag with a background, so a nested one overwrites the earlier
                // saved brush.
                st_.fontSavedBrush = st_.brush;
                st_.brush = html::AttrColor(bg);
            }
        }
        const int size = tag.fontSize();
        // A size of zero or less leaves the size unchanged.
        if (size > 0)
            font().size = size;
        break;
    }
    case 'P': {
        bool found = false;
        const QString align = tag.attr(QLatin1String("ALIGN"), false, &found);
        // Checked in this order, so when several words occur the later check wins: "LEFT RIGHT"
        // ends up left-aligned.
        if (found) {
            if (align.contains(QLatin1String("RIGHT")))
                st_.align = 1;
            if (align.contains(QLatin1String("LEFT")))
                st_.align = 0;
            if (align.contains(QLatin1String("CENTER")))
                st_.align = 2;
        }
        const QString indent = tag.attr(QLatin1String("INDENT"), false, &found);
        if (found)
            st_.indent = LeadingInt(indent);
        const QString bg = tag.attr(QLatin1String("BGCOLOR"), false, &found);
        if (found) {
            // An empty or none colour leaves any open paragraph background as it is; the brush is
            // saved only on the first background so nested ones restore the original.
            const ui::Color c = bg.isEmpty() ? ui::clNone : html::AttrColor(bg);
            if (c != ui::clNone) {
                if (!st_.paraBg)
                    st_.paraSavedBrush = st_.brush;
                st_.brush = c;
                st_.paraBg = true;
                st_.paraColor = c;
                // Filled now because the fill at the start of renderLine only happens when the
                // background was already open.
                if (draw)
                    fill({bounds_.Left, lr.Top, bounds_.Right, lr.Bottom}, c);
            }
        }
        break;
    }
    case 'E': st_.error = true; break;
    case 'Z': st_.hidden = true; break;
    case 'R': SelectRotatedFont(canvas_, tag.angle(), st_.rotated); break;
    default: break;
    }
    return TagEnd::Consumed;
}

// Runs in both passes of a line; the count stays the same for both because run restores st_ before
// the drawing pass. With HoverStyle only the anchor whose number equals HoverAnchor is styled,
// otherwise every anchor. Without HoverStyle and without KeepColors, URLColor replaces any
// HoverColor just set; with HoverStyle and a HoverColor, the hover colour stays.
void Renderer::anchorOpen(const Tag& tag, LineVals& lv, bool drawPass, const ui::Rect& lr)
{
    ++st_.anchorCount;
    st_.inAnchor = true;
    st_.anchorHref = tag.firstQuoted();
    st_.anchorStyled = !opt_.HoverStyle || st_.anchorCount == opt_.HoverAnchor;
    st_.anchorBrushSaved = st_.anchorColorSaved = false;
    if (st_.anchorStyled) {
        font().setStyle(ui::fsUnderline, true);
        if (opt_.HoverBkColor != ui::clNone) {
            st_.anchorSavedBrush = st_.brush;
            st_.anchorBrushSaved = true;
            st_.brush = opt_.HoverBkColor;
        }
        if (opt_.HoverColor != ui::clNone) {
            st_.anchorSavedColor = font().color;
            st_.anchorColorSaved = true;
            font().color = opt_.HoverColor;
        }
        if (!opt_.KeepColors && !(opt_.HoverStyle && opt_.HoverColor != ui::clNone))
            font().color = opt_.URLColor;
    }
    anchorBeganThisLine_ = true;
    st_.anchorStartX = lr.Left + lv.x;
    // FocusAnchor is 0-based, so 0 focuses the first anchor.
    if (st_.anchorCount - 1 == opt_.FocusAnchor) {
        st_.inFocus = true;
        st_.focusStartX = lr.Left + lv.x;
    }
}

// Undoes only the styling anchorOpen applied; without KeepColors the colour returns to the entry
// colour, otherwise to the colour saved at the opening.
void Renderer::anchorClose(const LineVals& lv, bool drawPass, const ui::Rect& lr)
{
    if (!st_.inAnchor)
        return; // nothing to close
    if (st_.anchorStyled) {
        font().setStyle(ui::fsUnderline, false);
        if (st_.anchorBrushSaved)
            st_.brush = st_.anchorSavedBrush;
        if (!opt_.KeepColors)
            font().color = startFont_.color;
        else if (st_.anchorColorSaved)
            font().color = st_.anchorSavedColor;
    }
    // The hit rect spans from the anchor's start, or the line's left edge if it began on an
    // earlier line, to the pen's current position, over the full line height.
    if (drawPass && st_.hitPending) {
        res_.HitAnchorRect = {anchorBeganThisLine_ ? st_.anchorStartX : lr.Left, lr.Top, lr.Left + lv.x, lr.Bottom};
        res_.HitAnchorIndex = st_.anchorCount;
        st_.hitPending = false;
    }
    // A focus anchor closed on this line is framed here and not again at the line's end.
    if (st_.inFocus) {
        if (drawing(drawPass))
            drawFocus(st_.focusStartX, lr.Left + lv.x, lr, lv);
        st_.inFocus = false;
    }
    st_.inAnchor = false;
    st_.anchorStyled = false;
}

// Sources that resolve to nothing are ignored without taking space.
Renderer::TagEnd Renderer::imageTag(const Tag& tag, LineVals& lv, bool drawPass, const ui::Rect& lr, bool consumedAny,
                                    LineHits& hits)
{
    Pic p = resolve(tag.attr(QLatin1String("SRC"), true));
    if (p.kind == Pic::Picture) {
        const int w = tag.attr(QLatin1String("WIDTH")).toInt(), h = tag.attr(QLatin1String("HEIGHT")).toInt();
        if (w >= 1 && h >= 1) {
            p.w = w;
            p.h = h;
            p.stretched = true;
        }
    }
    if (p.kind == Pic::None)
        return TagEnd::Consumed;

    if (!drawPass) {
        // While measuring, a picture that would pass the right edge starts the next line, unless
        // it is the first item or wider than the bounds on its own.
        if (consumedAny && lv.x + p.w > width_ && p.w < width_)
            return TagEnd::LineBefore;
        lv.height = std::max(lv.height, p.h);
        const QString align = tag.attr(QLatin1String("ALIGN"));
        // The raise moves the text baseline up: line height 40 and font height 16 give 24 for TOP,
        // so the text's bottom sits 16 below the line's top, and 12 for MIDDLE. It uses the height
        // known so far; taller items later on the line do not update it.
        if (align.startsWith(QLatin1String("TOP")))
            lv.picOff = lv.height - fontHeight();
        else if (align.startsWith(QLatin1String("MIDDLE")))
            lv.picOff = (lv.height - fontHeight()) / 2;
    } else {
        // Pictures are drawn from the line's top.
        const int x = lr.Left + lv.x, y = lr.Top;
        bool onIt = false;
        if (st_.inAnchor && opt_.HitX >= x && opt_.HitX < x + p.w && opt_.HitY >= y && opt_.HitY < y + p.h) {
            onIt = true;
            hits.picture = true;
            st_.hitPending = true;
            res_.HitAnchorHref = st_.anchorHref;
        }
        if (drawing(drawPass)) {
            // The second source shows in place of the first while the point is on it.
            const QString alt = onIt ? tag.attr(QLatin1String("ALT"), true) : QString();
            Pic shown = alt.isEmpty() ? Pic() : resolve(alt);
            if (shown.kind == Pic::None) {
                shown = p;
            } else if (shown.kind == Pic::Picture && p.stretched) {
                shown.w = p.w;
                shown.h = p.h;
                shown.stretched = true;
            }
            drawPicture(shown, x, y);
        }
    }
    lv.x += p.w;
    lv.trailing = 0;
    return TagEnd::Consumed;
}

// "IDX:n" names image n of the image list, "SSYS:" and "LSYS:" a small or large system icon, a
// name without a colon a picture from the picture list, and a name with "://" a picture from the
// cache; any other source with a colon resolves to None. Sizes are scaled from 96 ppi to the
// canvas.
Pic Renderer::resolve(const QString& Source)
{
    Pic p;
    const QString up = html::UpperSameLength(Source);
    if (up.startsWith(QLatin1String("IDX:"))) {
        bool ok = false;
        // The number is read from the source as given; n outside the list or an unparsable number
        // leaves the kind None.
        const int n = Source.mid(4).toInt(&ok);
        if (opt_.Images && ok && n >= 0 && n < opt_.Images->Count()) {
            p.kind = Pic::Index;
            p.index = n;
            p.w = scaled(opt_.Images->Width, ppiX_);
            p.h = scaled(opt_.Images->Height, ppiY_);
        }
        return p;
    }
    if (up.startsWith(QLatin1String("SSYS:")) || up.startsWith(QLatin1String("LSYS:"))) {
        QSize size;
        p.large = up.at(0) == QLatin1Char('L');
        p.source = Source.mid(5);
        // Called here only to fill size; an empty size leaves the kind None.
        DrawSystemIcon(canvas_, 0, 0, size, 1.0, false, false, p.large, p.source);
        if (!size.isEmpty()) {
            p.kind = Pic::SysIcon;
            p.w = scaled(size.width(), ppiX_);
            p.h = scaled(size.height(), ppiY_);
        }
        return p;
    }
    THTMLPicture* pic = nullptr;
    if (!Source.contains(QLatin1Char(':'))) {
        if (opt_.Pictures)
            pic = opt_.Pictures->FindPicture(up);
    } else if (Source.contains(QLatin1String("://"))) {
        pic = fromCache(Source);
    }
    if (pic && !pic->GetEmpty()) {
        p.kind = Pic::Picture;
        p.picture = pic;
        p.w = scaled(pic->GetMaxWidth(), ppiX_);
        p.h = scaled(pic->GetMaxHeight(), ppiY_);
    }
    return p;
}

THTMLPicture* Renderer::fromCache(const QString& URL)
{
    return opt_.PictureCache ? opt_.PictureCache->Picture(URL) : nullptr;
}

// Printed image-list entries are stretched to the list's size times PrintScale; multi-frame
// pictures clear their box with the entry brush colour, which does nothing when that is none, and
// then draw the current frame at its own offset.
void Renderer::drawPicture(const Pic& p, int x, int y)
{
    switch (p.kind) {
    case Pic::None: break;
    case Pic::Index:
        if (opt_.Printing) {
            const ui::Rect r{x, y, x + int(std::lround(opt_.Images->Width * opt_.PrintScale)),
                             y + int(std::lround(opt_.Images->Height * opt_.PrintScale))};
            StretchBitmapToRect(canvas_, r, opt_.Images->Images[std::size_t(p.index)]);
        } else {
            opt_.Images->Draw(canvas_, x, y, p.index, true);
        }
        break;
    case Pic::SysIcon: {
        QSize size;
        DrawSystemIcon(canvas_, x, y, size, opt_.PrintScale, opt_.Printing, true, p.large, p.source);
        break;
    }
    case Pic::Picture: {
        THTMLPicture& pic = *p.picture;
        if (p.stretched) {
            canvas_.stretchDraw({x, y, x + p.w, y + p.h}, pic.Image());
        } else if (pic.GetFrameCount() > 1) {
            fill({x, y, x + p.w, y + p.h}, entryBrush_);
            const int fx = x + pic.FrameXPos(), fy = y + pic.FrameYPos();
            pic.Draw(canvas_, {fx, fy, fx + pic.GetWidth(), fy + pic.GetHeight()});
        } else {
            pic.Draw(canvas_, {x, y, x + p.w, y + p.h});
        }
        break;
    }
    }
}

// Fills the whole bounds with the BGCOLOR colour, a "#" value overriding a named one, then tiles
// the BACKGROUND picture from the top-left of the bounds, clipped to them.
void Renderer::bodyTag(const Tag& tag)
{
    const QString bg = tag.attr(QLatin1String("BGCOLOR"));
    ui::Color c = ui::clNone;
    if (bg.contains(QLatin1String("CL")))
        c = HTMLColorByName(bg.toLower());
    if (bg.contains(QLatin1Char('#')))
        c = HexToColor(bg);
    if (c != ui::clNone)
        fill(bounds_, c);

    const QString src = tag.attr(QLatin1String("BACKGROUND"), true);
    THTMLPicture* pic = nullptr;
    if (!src.isEmpty() && !src.contains(QLatin1Char(':'))) {
        if (opt_.Pictures)
            pic = opt_.Pictures->FindPicture(html::UpperSameLength(src));
    } else if (src.contains(QLatin1String("://"))) {
        pic = fromCache(src);
    }
    // A picture of zero width or height would keep the tiling loops from advancing, so it is
    // skipped.
    if (!pic || pic->GetEmpty() || pic->GetWidth() <= 0 || pic->GetHeight() <= 0 || !canvas_.painter())
        return;
    QPainter& painter = *canvas_.painter();
    painter.save();
    painter.setClipRect(bounds_.toQRect(), Qt::IntersectClip);
    const int pw = pic->GetWidth(), ph = pic->GetHeight();
    for (int y = bounds_.Top; y < bounds_.Bottom; y += ph)
        for (int x = bounds_.Left; x < bounds_.Right; x += pw)
            pic->Draw(canvas_, {x, y, x + pw, y + ph});
    painter.restore();
}

// --- drawing primitives --------------------------------------------------------------------

// The Qt font of a font, kept for the few fonts used last: a font built anew for every run
// costs more than drawing the run.
const QFont& qtFontOf(const ui::Font& f)
{
    struct Entry {
        QString name;
        int size = 0;
        ui::FontStyles style = 0;
        QFont font;
    };
    constexpr std::size_t kEntries = 4;
    // A four-entry ring per thread, matched on size, style and name only: the fifth distinct font
    // overwrites entry 0. The returned reference stays valid until four more misses on the same
    // thread; setPainterFont copies it at once.
    thread_local std::array<Entry, kEntries> cache;
    thread_local std::size_t used = 0, next = 0;
    for (std::size_t i = 0; i < used; ++i)
        if (cache[i].size == f.size && cache[i].style == f.style && cache[i].name == f.name)
            return cache[i].font;
    Entry& e = cache[next];
    next = (next + 1) % kEntries;
    // next wraps to 0 only after the fourth entry is filled, so used then becomes four and stays
    // there.
    used = std::max(used, next == 0 ? kEntries : next);
    e.name = f.name;
    e.size = f.size;
    e.style = f.style;
    e.font = f.toQFont();
    return e.font;
}

void Renderer::setPainterFont()
{
    if (painterFontSet_ && painterFont_ == font())
        return;
    painterFont_ = font();
    // A device font from the measurer is preferred; the cached Qt font is the fallback.
    if (!m_.deviceFont(painterFont_, qfont_))
        qfont_ = qtFontOf(painterFont_);
    canvas_.painter()->setFont(qfont_);
    painterFontSet_ = true;
}

// Turned runs are drawn rotated into their box. Straight runs take a fast path at the baseline
// unless they hold "&" or a tab, or overflow the right edge without word wrap; those are drawn
// into a box with mnemonics and expanded tabs, and overflowing ones are elided at the right edge.
void Renderer::drawRun(const QString& run, const QString& shown, int x, int bottom, int w, ui::Color color)
{
    QPainter* p = canvas_.painter();
    if (!p || shown.isEmpty())
        return;
    setPainterFont();
    p->setPen(ui::toQColor(color));
    const int h = fontHeight();
    const int top = bottom - h;
    const int ascent = m_.ascent(font());
    if (font().orientation != 0) {
        // The turned glyphs fill the run's box, which stands on the run's bottom: at 90
        // degrees they rise from its bottom-left corner, at 270 they fall from its top-right.
        const TurnedBox box = turnedBox(font(), w, h);
        p->save();
        p->translate(QPointF(x, bottom - box.h) + box.origin);
        p->rotate(-font().orientation / 10.0);
        p->drawText(QPoint(0, ascent), shown);
        p->restore();
        return;
    }
    const int right = bounds_.Right;
    const bool special = run.contains(QLatin1Char('&')) || run.contains(QLatin1Char('\t'));
    const bool tooWide = !opt_.WordWrap && x + w > right;
    if (!special && !tooWide) {
        p->drawText(QPoint(x, top + ascent), shown);
        return;
    }
    // The box is one font height tall and ends at the run's bottom, matching the fast path's
    // baseline.
    const QRect box(x, top, std::max(0, right - x), h);
    QString t = run;
    if (tooWide)
        t = QFontMetrics(qfont_).elidedText(run, Qt::ElideRight, box.width(), Qt::TextShowMnemonic);
    p->drawText(box, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine | Qt::TextExpandTabs | Qt::TextShowMnemonic,
                t);
}

// Draws a dotted frame one font height tall ending at the line's bottom less the picture raise,
// one pixel wider on each side than the span; shrinking the rect by one keeps the outline inside
// it.
void Renderer::drawFocus(int x0, int x1, const ui::Rect& lr, const LineVals& lv)
{
    QPainter* p = canvas_.painter();
    if (!p)
        return;
    const int bottom = lr.Bottom - lv.picOff;
    const QRect r(x0 - 1, bottom - fontHeight(), x1 - x0 + 2, fontHeight());
    p->save();
    QPen pen(ui::toQColor(font().color));
    pen.setStyle(Qt::DotLine);
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    p->drawRect(r.adjusted(0, 0, -1, -1));
    p->restore();
}

void Renderer::drawZigzag(int x0, int x1, int bottom)
{
    const ui::Pen saved = canvas_.pen;
    canvas_.pen = ui::Pen{ui::clRed, 1};
    // Rounds x down to even, negative x included: 5 gives 4, and -3 gives -4.
    int x = x0 - (((x0 % 2) + 2) % 2); // down to even
    // The phase follows absolute x, so waves of adjacent runs join: from x 4 the points go
    // bottom+1, then bottom-1 at 6, bottom+1 at 8, up to x1.
    bool low = ((x % 4) + 4) % 4 == 0;
    canvas_.moveTo(x, low ? bottom + 1 : bottom - 1);
    for (x += 2; x <= x1; x += 2) {
        low = !low;
        canvas_.lineTo(x, low ? bottom + 1 : bottom - 1);
    }
    canvas_.pen = saved;
}

// Colour none or no painter draws nothing; the canvas brush is restored either way.
void Renderer::fill(const ui::Rect& r, ui::Color c)
{
    if (c == ui::clNone || !canvas_.painter())
        return;
    const ui::Brush saved = canvas_.brush;
    canvas_.brush = ui::Brush{c, ui::BrushStyle::Solid};
    canvas_.fillRect(r);
    canvas_.brush = saved;
}

void Renderer::line(int x0, int y, int x1, ui::Color c)
{
    const ui::Pen saved = canvas_.pen;
    canvas_.pen = ui::Pen{c, 1};
    canvas_.moveTo(x0, y);
    canvas_.lineTo(x1, y);
    canvas_.pen = saved;
}

} // namespace

// Result is reset first, so every field not set during layout keeps its default. The return value
// is true when the hit point lies on an anchor in a drawn line.
bool RenderHTMLText(ui::Canvas& Canvas, const QString& Text, const ui::Rect& Bounds, const THTMLRenderOptions& Options,
                    THTMLRenderResult& Result)
{
    Result = THTMLRenderResult();
    Renderer r(Canvas, Bounds, Options, Result);
    return r.run(Text);
}

} // namespace grid
