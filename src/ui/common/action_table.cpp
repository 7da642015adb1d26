/*
 * Fills menus from table rows by looking containers up by objectName. The map `containers_` starts
 * with the window's roots and grows with each menu a row makes, so a submenu's row must come
 * before the rows that go into it; until then their lookup finds nothing and they are passed over.
 */
#include "ui/common/action_table.h"

#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace mivo {

QAction* AddDigitAction(QWidget* window, const QString& caption, const QString& name, int digit,
                        const QKeySequence& key)
{
    auto* action = new QAction(caption.arg(digit), window);
    action->setObjectName(name.arg(digit));
    action->setData(digit);
    action->setShortcut(key);
    window->addAction(action);
    return action;
}

QMenu* TMenuBuilder::Menu(const QString& name) const
{
    return qobject_cast<QMenu*>(containers_.value(name));
}

QWidget* TMenuBuilder::Container(const char* menu)
{
    // "-mnuEdit" looks up "mnuEdit" and first appends a separator there; the lookup itself
    // therefore changes the menu.
    const bool separator = *menu == '-';
    QWidget* container = containers_.value(QString::fromLatin1(separator ? menu + 1 : menu));
    if (container && separator) {
        auto* line = new QAction(container);
        line->setSeparator(true);
        container->addAction(line);
    }
    return container;
}

void TMenuBuilder::Place(const char* menu, QAction* action)
{
    // Tested before Container runs, so a missing action leaves no stray separator behind.
    if (!action)
        return;
    if (QWidget* container = Container(menu))
        container->addAction(action);
}

void TMenuBuilder::AddMenu(const char* menu, const char* name, const QString& caption,
                           const QIcon& icon)
{
    const QString objectName = QString::fromLatin1(name);
    // A pop-up belongs to no container, so its caption and icon are not used.
    if (!*menu) {
        auto* popup = new QMenu(window_);
        popup->setObjectName(objectName);
        containers_.insert(objectName, popup);
        return;
    }
    QWidget* container = Container(menu);
    if (!container)
        return;
    auto* submenu = container->findChild<QMenu*>(objectName, Qt::FindDirectChildrenOnly);
    if (submenu) {
        // Appended again below, the existing submenu moves to this row's place and keeps its own
        // caption and icon.
        container->removeAction(submenu->menuAction());
    } else {
        submenu = new QMenu(caption, container);
        submenu->setObjectName(objectName);
        submenu->setIcon(icon);
    }
    container->addAction(submenu->menuAction());
    containers_.insert(objectName, submenu);
}

QAction* TMenuBuilder::FindAction(const char* name) const
{
    return window_->findChild<QAction*>(QString::fromLatin1(name));
}

} // namespace mivo
