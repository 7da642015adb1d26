// Every key a window answers to, for the tests that keep each key to one owner: the shortcuts
// of its actions and the Alt+letter of each menu-bar title. Two owners of one key cancel each
// other out (Qt reports "Ambiguous shortcut overload" and runs neither); a key the X server
// keeps for itself (Ctrl+Alt+F1 to F12 switch to a text console, Ctrl+Alt+Backspace ends the
// session) never reaches the program at all.
#pragma once

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <algorithm>
#include <map>
#include <string>

namespace mivo::test {

inline bool KeyTakenBySystem(const QKeySequence& key)
{
    if (key.count() != 1)
        return false;
    const QKeyCombination combination = key[0];
    if (combination.keyboardModifiers() != (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const Qt::Key k = combination.key();
    return (k >= Qt::Key_F1 && k <= Qt::Key_F12) || k == Qt::Key_Backspace;
}

// The actions whose shortcuts work in the window: those added to it and those of its menus.
inline QList<QAction*> WindowActions(QMainWindow& window)
{
    QList<QAction*> actions = window.actions();
    QList<QMenu*> menus;
    for (QAction* title : window.menuBar()->actions())
        if (title->menu())
            menus << title->menu();
    while (!menus.isEmpty()) {
        QMenu* menu = menus.takeFirst();
        for (QAction* action : menu->actions()) {
            if (action->menu())
                menus << action->menu();
            else if (!actions.contains(action))
                actions << action;
        }
    }
    return actions;
}

// "key: owner, owner" for every key with more than one owner, one a line; empty when every key
// has one. Menu titles sharing a letter are TitlesSharingALetter's.
inline std::string KeysWithTwoOwners(QMainWindow& window)
{
    std::map<QString, QStringList> actionOwners;
    for (QAction* action : WindowActions(window))
        for (const QKeySequence& key : action->shortcuts())
            actionOwners[key.toString()] << action->objectName();
    std::map<QString, QStringList> titleOwners;
    for (QAction* title : window.menuBar()->actions()) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(title->text());
        if (!mnemonic.isEmpty())
            titleOwners[mnemonic.toString()] << title->text();
    }
    QStringList clashes;
    for (const auto& [key, owners] : actionOwners) {
        const auto titles = titleOwners.find(key);
        if (owners.size() > 1 || titles != titleOwners.end())
            clashes << key + ": " +
                           (owners + (titles != titleOwners.end() ? titles->second : QStringList()))
                               .join(", ");
    }
    return clashes.join("\n").toStdString();
}

// "Alt+letter: title, title" for every letter underlined in more than one menu-bar title, one a
// line; empty when each title has a letter of its own. Two titles on one letter make the user
// press it again and again to reach the second.
inline std::string TitlesSharingALetter(QMainWindow& window)
{
    std::map<QString, QStringList> titles;
    for (QAction* title : window.menuBar()->actions()) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(title->text());
        if (!mnemonic.isEmpty())
            titles[mnemonic.toString()] << title->text();
    }
    QStringList shared;
    for (const auto& [key, owners] : titles)
        if (owners.size() > 1)
            shared << key + ": " + owners.join(", ");
    return shared.join("\n").toStdString();
}

// The actions with shortcuts of which none reaches the program, one a line.
inline std::string ActionsOnlyOnSystemKeys(QMainWindow& window)
{
    QStringList stranded;
    for (QAction* action : WindowActions(window)) {
        const QList<QKeySequence> keys = action->shortcuts();
        if (!keys.isEmpty() && std::all_of(keys.begin(), keys.end(), KeyTakenBySystem))
            stranded << action->objectName();
    }
    return stranded.join("\n").toStdString();
}

} // namespace mivo::test
