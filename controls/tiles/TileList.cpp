/*
 * Draws a grid of markup tiles and tracks which tile the pointer hovers over and which one was
 * last clicked. Each tile keeps its markup text, the parsed document and a cached layout.
 * tileLayout builds the layout on first use from the tile's inner rectangle and text origin. A
 * change of size, grid, pictures, content or text position drops the cache, so the next paint lays
 * the tile out again. Painting walks the tiles in index order, fills each with a gradient chosen
 * by its selection and hover state, then paints its layout clipped to the inner rectangle.
 */
#include "controls/tiles/TileList.h"

#include "controls/markup/MarkupPainter.h"
#include "controls/markup/MarkupParser.h"
#include "controls/tiles/PictureContainer.h"
#include "controls/tiles/TileGeometry.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

TileList::TileList(QWidget *parent) : QWidget(parent)
{
    // Lets mouseMoveEvent arrive without a button held, so the hover highlight follows the
    // pointer.
    setMouseTracking(true);
    // paintEvent fills the whole rectangle with the background first, so Qt need not clear it
    // beforehand.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TileList::setRows(int rows)
{
    // A zero or negative count is raised to 1; every cached layout is dropped because tile sizes
    // change with the grid.
    m_rows = qMax(1, rows);
    invalidateLayouts();
}

void TileList::setColumns(int columns)
{
    m_columns = qMax(1, columns);
    invalidateLayouts();
}

void TileList::clearTiles()
{
    m_tiles.clear();
    // Indices of removed tiles must not survive, or fillOf would highlight whatever tile is
    // appended next at that index.
    m_hovered = -1;
    m_selected = -1;
    update();
}

int TileList::appendTile()
{
    // The new tile is empty and has no layout yet; tileLayout builds one on the first paint.
    m_tiles.append(Entry{});
    update();
    return int(m_tiles.size()) - 1;
}

void TileList::replaceTiles(const QList<Tile> &tiles, int columns)
{
    QList<Entry> entries;
    entries.reserve(tiles.size());
    for (const Tile &tile : tiles)
        entries.append(Entry{tile, Markup::Parse(tile.content), std::nullopt});
    m_tiles = std::move(entries);
    m_columns = qMax(1, columns);
    // Hover and selection keep their index only while it is still inside the new list; for
    // example, a selection of 7 with 5 new tiles becomes -1.
    if (m_hovered >= tileCount())
        m_hovered = -1;
    if (m_selected >= tileCount())
        m_selected = -1;
    update();
}

void TileList::setTileContent(int index, const QString &markup)
{
    Entry &entry = m_tiles[index];
    entry.tile.content = markup;
    entry.document = Markup::Parse(markup);
    // The content changed, so the cached layout must be rebuilt.
    entry.layout.reset();
    update();
}

void TileList::setTileTextPosition(int index, TileTextPosition position, int left, int top)
{
    Entry &entry = m_tiles[index];
    entry.tile.textPosition = position;
    entry.tile.textLeft = left;
    entry.tile.textTop = top;
    entry.layout.reset();
    update();
}

void TileList::setPictureContainer(const PictureContainer *pictures)
{
    m_pictures = pictures;
    invalidateLayouts();
}

QRect TileList::tileRect(int index) const
{
    return TileGeometry::TileRect(size(), m_rows, m_columns, index);
}

QPoint TileList::textOrigin(int index) const
{
    const QRect inner = TileGeometry::InnerRect(tileRect(index));
    const Tile &t = tile(index);
    if (t.textPosition == TileTextPosition::Custom)
        return inner.topLeft() + QPoint(t.textLeft, t.textTop);
    return inner.topLeft();
}

const Markup::LayoutResult &TileList::tileLayout(int index) const
{
    const Entry &entry = m_tiles.at(index);
    if (!entry.layout) {
        const QRect inner = TileGeometry::InnerRect(tileRect(index));
        Markup::LayoutOptions options;
        options.baseFont = m_appearance.baseFont;
        options.baseColor = m_appearance.baseColor;
        // The width runs from the text origin to the inner rectangle's right edge: with inner left
        // 10, right 109 and a custom textLeft of 10, the origin x is 20 and the wrap width is 90.
        options.wrapWidth = inner.right() + 1 - textOrigin(index).x();
        options.metrics = &m_metrics;
        options.pictures = m_pictures;
        // Stored in the mutable cache so a const call can fill it; it stays until
        // invalidateLayouts or a content or position setter resets it.
        entry.layout = Markup::LayOut(entry.document, options);
    }
    return *entry.layout;
}

int TileList::tileAt(QPoint position) const
{
    // Returns the first tile whose rectangle holds the point, or -1 for a point on a gap between
    // tiles.
    for (int i = 0; i < tileCount(); ++i) {
        if (tileRect(i).contains(position))
            return i;
    }
    return -1;
}

void TileList::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_appearance.background);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (int i = 0; i < tileCount(); ++i) {
        // Tiles of later pages lie outside the widget and are skipped.
        if (tileRect(i).intersects(rect()))
            paintTile(painter, i);
    }
}

void TileList::paintTile(QPainter &painter, int index) const
{
    // Moved half a pixel inwards so the 1-pixel border falls on pixel centres and stays sharp with
    // antialiasing.
    const QRectF box = QRectF(tileRect(index)).adjusted(0.5, 0.5, -0.5, -0.5);
    const TileFill &fill = fillOf(index);
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    gradient.setColorAt(0, fill.top);
    gradient.setColorAt(1, fill.bottom);
    QPainterPath path;
    path.addRoundedRect(box, m_appearance.cornerRadius, m_appearance.cornerRadius);
    painter.setPen(QPen(m_appearance.border, 1));
    painter.setBrush(gradient);
    painter.drawPath(path);

    painter.save();
    // Text and pictures are clipped to the inner rectangle so they stay inside it; save and
    // restore drop the clip before the next tile.
    painter.setClipRect(TileGeometry::InnerRect(tileRect(index)));
    Markup::Paint(painter, tileLayout(index), textOrigin(index));
    painter.restore();
}

const TileFill &TileList::fillOf(int index) const
{
    // Selection wins over hover when both point at the same tile.
    if (index == m_selected)
        return m_appearance.selected;
    if (index == m_hovered)
        return m_appearance.hovered;
    return m_appearance.normal;
}

void TileList::invalidateLayouts()
{
    for (Entry &entry : m_tiles)
        entry.layout.reset();
    update();
}

void TileList::resizeEvent(QResizeEvent *event)
{
    // Tile sizes and wrap widths depend on the widget size.
    invalidateLayouts();
    QWidget::resizeEvent(event);
}

void TileList::mouseMoveEvent(QMouseEvent *event)
{
    const int hovered = tileAt(event->position().toPoint());
    // Repaints only when the hovered tile changes, not on every move.
    if (hovered != m_hovered) {
        m_hovered = hovered;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void TileList::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // A click on a gap sets the selection to -1 and so clears it.
        m_selected = tileAt(event->position().toPoint());
        update();
    }
    QWidget::mousePressEvent(event);
}

void TileList::leaveEvent(QEvent *event)
{
    // The pointer left the widget, so no tile stays highlighted.
    if (m_hovered != -1) {
        m_hovered = -1;
        update();
    }
    QWidget::leaveEvent(event);
}
