#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A private application directory holding a copy of the build tree's 24
// die pictures, for a test to break one of them or add more.
class PictureCopy
{
public:
    PictureCopy()
    {
        EXPECT_TRUE(directory_.isValid());
        for (int code = 1; code <= 24; ++code)
            EXPECT_TRUE(QFile::copy(original(code), path(code))) << code;
    }

    QString directory() const { return directory_.path(); }
    QString path(int code) const { return directory_.path() + QStringLiteral("/vok%1.bmp").arg(code); }

    static QString original(int code) { return QStringLiteral(TORVANES_APP_DIR "/vok%1.bmp").arg(code); }

private:
    QTemporaryDir directory_;
};
