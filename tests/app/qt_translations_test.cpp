/*
 * Installs Qt's Japanese translations into the running application and proves them on the context
 * menu of a line edit.
 */
#include "app/qt_translations.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <memory>

class QtTranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void editMenusSpeakJapanese();
};

void QtTranslationsTest::editMenusSpeakJapanese()
{
    QVERIFY2(InstallJapaneseQtTexts(*QCoreApplication::instance()), "Qt's Japanese translations are not installed");

    QLineEdit edit;
    // The menu is built after the installation, because its action texts are translated when it is
    // created. The caller owns the returned menu, hence the smart pointer.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        texts << action->text();
    }
    QVERIFY2(!texts.join(' ').contains(QStringLiteral("Undo")), qPrintable(texts.join(' ')));
    QVERIFY2(texts.join(' ').contains(QString::fromUtf8("元に戻す")), qPrintable(texts.join(' ')));
}

QTEST_MAIN(QtTranslationsTest)
#include "qt_translations_test.moc"
