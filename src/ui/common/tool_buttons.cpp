/*
 * Builds tool bars and fills them with buttons that carry fixed object names. AddToolButton lets
 * the bar make the button from an action, while AddOpenButton makes one by hand, because it needs
 * a menu beside its click.
 */
#include "ui/common/tool_buttons.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace mivo {

QToolButton* AddToolButton(QToolBar* bar, QStyle::StandardPixmap icon, const QString& name,
                           const QString& hint)
{
    QAction* action = bar->addAction(bar->style()->standardIcon(icon), hint);
    action->setObjectName(QStringLiteral("act") + name);
    // The cast holds because a tool bar shows a plain action as a QToolButton.
    auto* button = static_cast<QToolButton*>(bar->widgetForAction(action));
    button->setObjectName(name);
    return button;
}

QToolBar* AddWindowToolBar(QMainWindow* window, const QString& title, const QString& name)
{
    QToolBar* bar = window->addToolBar(title);
    bar->setObjectName(name);
    bar->setIconSize(QSize(22, 22));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setMovable(false);
    return bar;
}

QToolButton* AddOpenButton(QToolBar* bar, QAction* open, QMenu* recent)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(QStringLiteral("btnOpen"));
    button->setDefaultAction(open);
    button->setMenu(recent);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    // The bar passes its icon size on to buttons it makes itself, not to a widget added by hand.
    button->setIconSize(QSize(22, 22));
    bar->addWidget(button);
    return button;
}

} // namespace mivo
