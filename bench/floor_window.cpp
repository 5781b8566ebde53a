// The least Qt Widgets program that looks like the game to the X server:
// a fixed window with the game's client size, a menu bar of four items and
// 30 push buttons. Start-up time and memory of the game are measured
// against it.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("plancher Qt"));

    auto *client = new QWidget(&window);
    client->setFixedSize(565, 236);
    constexpr int buttonCount = 30;
    constexpr int perRow = 15;
    for (int i = 0; i < buttonCount; ++i) {
        auto *button = new QPushButton(QStringLiteral("%1").arg(i + 1), client);
        button->setGeometry(8 + (i % perRow) * 36, 40 + (i / perRow) * 80, 30, 30);
    }
    window.setCentralWidget(client);

    QMenu *game = window.menuBar()->addMenu(QStringLiteral("&Jeu"));
    game->addAction(QStringLiteral("&Rejouer"));
    QObject::connect(game->addAction(QStringLiteral("&Quitter")), &QAction::triggered, &app, &QApplication::quit);
    window.menuBar()->addAction(QStringLiteral("&Info"));
    window.menuBar()->addMenu(QStringLiteral("&Aide"))->addAction(QStringLiteral("&Afficher l'aide"));
    window.menuBar()->addAction(QStringLiteral("&règles"));

    window.show();
    return QApplication::exec();
}
