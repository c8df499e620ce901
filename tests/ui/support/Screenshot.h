#pragma once
// Pictures of the screens for people to look at, under screenshots/ in the
// build folder.

#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace FotoTela {

// The window as it shows now, saved as screenshots/<nome>.png.
inline void Fotografa(QWidget *w, const QString &nome)
{
    const QString dir = TestEnv::BinaryDir() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    QApplication::processEvents();
    const QImage img = w->grab().toImage();
    ASSERT_FALSE(img.isNull()) << nome.toStdString();
    EXPECT_TRUE(img.save(dir + u'/' + nome + QStringLiteral(".png"))) << nome.toStdString();
}

} // namespace FotoTela
