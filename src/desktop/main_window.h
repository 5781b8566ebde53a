#pragma once

#include "announcer.h"
#include "common_dialog.h"
#include "control_events.h"
#include "controller.h"
#include "game_window.h"
#include "info_window.h"

#include <QMainWindow>

#include <array>

class Platform;
class QAbstractButton;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

// The main window "vok11": the three dice, their arrows, the hint markers,
// banner and counter, the menu bar, and the diagnostic strip below the
// client area. It carries out the game's display requests.
class MainWindow : public QMainWindow, private GameWindow
{
    Q_OBJECT

public:
    explicit MainWindow(Platform &platform, QWidget *parent = nullptr);

    // The window's Load: starts the first game, then shows the window
    // unless the program already ended.
    void start();

    bool hasEnded() const { return failed_ || controller_.hasEnded(); }
    Controller &controller() { return controller_; }
    InfoWindowOpener &info() { return info_; }
    CommonDialog &commonDialog() { return commonDialog1_; }

private:
    void buildClientArea();
    void buildControl(const struct ControlLayout &layout);
    void buildMenus();
    void connectControls();
    void act(ControlEvent event);
    void setFocusOrder();
    void placeWindow();
    void updateMarkerTabStop();
    void nameForScreenReaders();
    void nameByText(Label label);
    void showRules();

    template <typename Handler>
    void runHandler(Handler handler);
    void fail(const QString &message);

    QPushButton *button(const char *name) const;
    QAction *menuAction(const char *name) const;

    void showDie(int die, Orientation code) override;
    void setCaption(Label label, const std::string &text) override;
    void setMarkerVisible(int marker, bool visible) override;
    void setCounterVisible(bool visible) override;
    void selectMarker(int marker) override;
    void setPlanCopy(const std::string &plan) override;
    std::string diagnosticOffset() override;

    Platform &platform_;
    Controller controller_;
    bool failed_ = false;
    InfoWindowOpener info_;
    CommonDialog commonDialog1_;

    QWidget *clientArea_ = nullptr;
    std::array<QLabel *, 3> dice_{};
    std::array<QLabel *, 5> labels_{};
    QButtonGroup *markers_ = nullptr;
    QLineEdit *planCopy_ = nullptr;
    QLineEdit *diagnosticOffset_ = nullptr;
    Announcer *announcer_ = nullptr;
};
