/*
 * Shows a label as a link and turns mouse events into signals, with each handler calling the base
 * class before it emits.
 */
#include "ui/about/link_label.h"

#include <QMouseEvent>

#include "ui/common/readable_colour.h"

namespace mivo {

TLinkLabel::TLinkLabel(const QString& name, const QString& text, const QString& address,
                       QWidget* parent)
    : QLabel(text, parent)
{
    setObjectName(name);
    // The tool tip is the address's storage: Address() reads it back, so changing the tip changes
    // the link.
    setToolTip(address);
    setCursor(Qt::PointingHandCursor);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    KeepReadable(this, QPalette::WindowText, QColor(0, 0, 255), QPalette::Window);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // A press dragged off the label and released outside gives no Click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT Click();
}

void TLinkLabel::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    Q_EMIT MouseEnter();
}

void TLinkLabel::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    Q_EMIT MouseLeave();
}

} // namespace mivo
