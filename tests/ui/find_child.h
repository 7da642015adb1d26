// A window's part by its object name, the test failing plainly when the window has none.
#pragma once

#include <QObject>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

namespace mivo::test {

template <typename T = QWidget>
T* FindChild(const QObject* parent, const char* name)
{
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

} // namespace mivo::test
