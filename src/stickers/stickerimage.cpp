#include "stickerimage.h"

#include "pictures.h"
#include "presshistory.h"
#include "tooloptions.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QUndoStack>

StickerImage::StickerImage(const QString &name, QPointF homeTwips, const QString &picture, ToolOptions *tools,
                           DragStart *dragStart, QWidget *parent)
    : QWidget(parent)
    , m_home(homeTwips)
    , m_source(picture)
    , m_tools(tools)
    , m_dragStart(dragStart)
{
    setObjectName(name);
    place({float(homeTwips.x()), float(homeTwips.y()), HomeWidth, HomeHeight});
    // Presses are kept from the start, so the very first double-click is told right.
    PressHistory::instance();
}

void StickerImage::setFrontLimit(QWidget *lowestWindowed)
{
    m_frontLimit = lowestWindowed;
}

void StickerImage::setHistory(QUndoStack *history)
{
    m_history = history;
}

StickerState StickerImage::state() const
{
    StickerState state{m_rect, m_border, nullptr, m_tools->selected()};
    const QObjectList &siblings = parent()->children();
    for (qsizetype i = siblings.indexOf(this) + 1; i < siblings.size() && !state.above; ++i)
        state.above = qobject_cast<QWidget *>(siblings.at(i));
    return state;
}

void StickerImage::restore(const StickerState &state)
{
    place(state.rect);
    setBorder(state.border);
    if (state.above)
        stackUnder(state.above);
    else
        raise();
    m_tools->select(state.tool);
}

void StickerImage::MouseDown(Qt::MouseButtons, float x, float y)
{
    if (m_frontLimit)
        stackUnder(m_frontLimit);
    else
        raise();
    m_dragStart->sngDragX = x;
    m_dragStart->sngDragY = y;
}

void StickerImage::MouseMove(Qt::MouseButtons button, float x, float y)
{
    if (button == Qt::NoButton)
        return;
    TwipRect moved = m_rect;
    moved.left = (m_rect.left + x) - m_dragStart->sngDragX;
    moved.top = (m_rect.top + y) - m_dragStart->sngDragY;
    place(moved);
    m_tools->select(ToolOptions::Tool::DoNothing);
    setBorder(false);
}

void StickerImage::Click()
{
    float step = 0;
    switch (m_tools->selected()) {
    case ToolOptions::Tool::Enlarge:
        step = ResizeStep;
        break;
    case ToolOptions::Tool::Minimize:
        step = -ResizeStep;
        break;
    case ToolOptions::Tool::DoNothing:
        return;
    }
    TwipRect resized = m_rect;
    resized.width += step;
    resized.height += step;
    // A control can't take a negative size: the click that would make one changes nothing.
    if (resized.width < 0 || resized.height < 0)
        return;
    place(resized);
}

void StickerImage::DblClick()
{
    if (m_tools->selected() != ToolOptions::Tool::DoNothing)
        return;
    place({float(m_home.x()), float(m_home.y()), HomeWidth, HomeHeight});
    setBorder(true);
}

void StickerImage::place(const TwipRect &rect)
{
    m_rect = rect;
    setGeometry(m_rect.toPixels());
}

void StickerImage::setBorder(bool border)
{
    if (m_border == border)
        return;
    m_border = border;
    update();
}

void StickerImage::beginGesture()
{
    m_gestureStart = state();
}

void StickerImage::endGesture()
{
    if (!m_gestureStart)
        return;
    const StickerState before = *m_gestureStart;
    m_gestureStart.reset();
    const StickerState after = state();
    // Coming to the front alone is no step: a plain click under Do nothing changes nothing
    // the user meant to keep or take back.
    if (!m_history || (after.rect == before.rect && after.border == before.border && after.tool == before.tool))
        return;
    m_history->push(new StickerChange(this, before, after));
}

void StickerImage::paintEvent(QPaintEvent *event)
{
    // Only the exposed part is drawn, mapped back onto the picture, so a sticker grown far
    // beyond the window costs no more than one the size of what shows.
    QPainter painter(this);
    Pictures::keepFor(m_picture, m_source, painter.paintEngine()->paintDevice()->devicePixelRatioF());
    const QRectF target = event->rect() & rect();
    if (!target.isEmpty() && !m_picture.isNull() && width() > 0 && height() > 0) {
        const qreal sx = m_picture.width() / qreal(width());
        const qreal sy = m_picture.height() / qreal(height());
        const QRectF source(target.x() * sx, target.y() * sy, target.width() * sx, target.height() * sy);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(target, m_picture, source);
    }
    if (m_border) {
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void StickerImage::mousePressEvent(QMouseEvent *event)
{
    // The first button down opens the gesture; one left open by a release that never came
    // is closed first.
    if (event->buttons() == event->button()) {
        endGesture();
        beginGesture();
    }
    m_click.press(event);
    MouseDown(event->buttons(), pixelsToTwips(event->position().x()), pixelsToTwips(event->position().y()));
}

void StickerImage::mouseMoveEvent(QMouseEvent *event)
{
    MouseMove(event->buttons(), pixelsToTwips(event->position().x()), pixelsToTwips(event->position().y()));
}

void StickerImage::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_click.release(event, rect()))
        Click();
    if (event->buttons() == Qt::NoButton)
        endGesture();
}

void StickerImage::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The toolkit makes a double-click of a quick second press near the first wherever the
    // first one landed: only when it landed here is this press a DblClick, and then its
    // release is no Click. Otherwise it is a plain press on this sticker.
    if (!PressHistory::instance()->previousPressWentTo(this)) {
        mousePressEvent(event);
        return;
    }
    m_click.cancel();
    endGesture();
    beginGesture();
    DblClick();
}
