/*
 * Drives a MainWindow through its own widgets and reads back what it shows. startOn queues the
 * dice before the window is built and started, so it has to run before the helpers that search the
 * window by object name. Both picture helpers return the same pixel format, so a shown die and a
 * file can be compared.
 */
#pragma once

#include "main_window.h"
#include "scripted_platform.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// The real main window on the offscreen platform, dealt known dice.
class WindowTest : public ::testing::Test
{
protected:
    // Declared before the window, which is built on it, so it is destroyed after the window.
    ScriptedPlatform platform;
    std::unique_ptr<MainWindow> window;

    void startOn(int a, int b, int c)
    {
        platform.dealNext(a, b, c);
        window = std::make_unique<MainWindow>(platform);
        window->start();
    }

    template <typename Widget = QWidget>
    Widget *control(const QString &name) const
    {
        auto *widget = window->findChild<Widget *>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }

    QString text(const QString &name) const
    {
        // Looked up with findChild, as control would record a failure for a name that belongs to a
        // line edit.
        if (auto *label = window->findChild<QLabel *>(name))
            return label->text();
        return control<QLineEdit>(name)->text();
    }

    void click(const QString &name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }

    void choose(const QString &menuItem) { window->menuBar()->findChild<QAction *>(menuItem)->trigger(); }

    QRadioButton *marker(int k) const { return control<QRadioButton>(QStringLiteral("Option1(%1)").arg(k)); }

    int selectedMarker() const
    {
        // Starts at 0, the marker selected when the plan has no step left.
        for (int k = 0; k <= 12; ++k)
            if (marker(k)->isChecked())
                return k;
        return -1;
    }

    QImage shownPicture(int die) const
    {
        return control<QLabel>(QStringLiteral("Image%1").arg(die))
            ->pixmap()
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    static QImage pictureFile(int code)
    {
        return QImage(QStringLiteral(TORVANES_APP_DIR "/vok%1.bmp").arg(code)).convertToFormat(QImage::Format_RGB32);
    }
};
