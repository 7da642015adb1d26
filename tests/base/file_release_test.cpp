#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "base/file_release.h"

namespace mivo {
namespace {

// Either way the descriptor is closed at once; only the file may stay in use until the end.
TEST(FileRelease, CloseFileClosesTheDescriptorEitherWay)
{
    QTemporaryDir dir;
    const QByteArray path = dir.filePath("f").toLocal8Bit();
    for (const bool afterExit : {false, true}) {
        SCOPED_TRACE(afterExit ? "released after exit" : "released now");
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        ReleaseFilesAfterExit(afterExit);
        CloseFile(fd);
        ReleaseFilesAfterExit(false);
        errno = 0;
        EXPECT_EQ(::fcntl(fd, F_GETFD), -1);
        EXPECT_EQ(errno, EBADF);
    }
    CloseFile(-1);  // nothing to close
}

} // namespace
} // namespace mivo
