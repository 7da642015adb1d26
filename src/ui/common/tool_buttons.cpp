#include "ui/common/tool_buttons.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>

namespace mivo {

QToolButton* AddToolButton(QToolBar* bar, QStyle::StandardPixmap icon, const QString& name,
                           const QString& hint)
{
    QAction* action = bar->addAction(bar->style()->standardIcon(icon), hint);
    action->setObjectName(QStringLiteral("act") + name);
    auto* button = static_cast<QToolButton*>(bar->widgetForAction(action));
    button->setObjectName(name);
    return button;
}

} // namespace mivo
