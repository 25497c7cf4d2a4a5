#pragma once

#include "clickgesture.h"
#include "stickerchange.h"
#include "twiprect.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <optional>

class QUndoStack;
class ToolOptions;

// Where a sticker was grabbed, in twips from its top-left corner at the press. One pair for
// the whole window, shared by every sticker: the last press wins.
struct DragStart
{
    float sngDragX = 0;
    float sngDragY = 0;
};

// A face sticker: pressed it comes to the front, dragged it follows the pointer, clicked it
// grows or shrinks by one step under Enlarge or Minimize, double-clicked under Do nothing it
// goes back home. Its picture, decoded when first drawn in the raster made for the screen's
// pixel ratio, is stretched to whatever size it has. Each gesture that changes it, press to
// release, is one step in the editor's undo history.
class StickerImage : public QWidget
{
    Q_OBJECT

public:
    static constexpr float HomeWidth = 1875;
    static constexpr float HomeHeight = 1860;
    static constexpr float ResizeStep = 200;

    StickerImage(const QString &name, QPointF homeTwips, const QString &picture, ToolOptions *tools,
                 DragStart *dragStart, QWidget *parent);

    // Presses bring the sticker just under this control, the lowest of the windowed ones.
    void setFrontLimit(QWidget *lowestWindowed);
    void setHistory(QUndoStack *history);

    TwipRect twipRect() const { return m_rect; }
    bool hasBorder() const { return m_border; }
    StickerState state() const;
    void restore(const StickerState &state);

    void MouseDown(Qt::MouseButtons button, float x, float y);
    void MouseMove(Qt::MouseButtons button, float x, float y);
    void Click();
    void DblClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void place(const TwipRect &rect);
    void setBorder(bool border);
    void beginGesture();
    void endGesture();

    QPointF m_home;
    TwipRect m_rect;
    QString m_source;
    QPixmap m_picture;
    ToolOptions *m_tools;
    DragStart *m_dragStart;
    QPointer<QWidget> m_frontLimit;
    bool m_border = true;
    ClickGesture m_click;
    QUndoStack *m_history = nullptr;
    std::optional<StickerState> m_gestureStart;
};
