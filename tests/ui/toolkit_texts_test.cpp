// The toolkit's own dialogs (file choice, printer) speak German like the rest of the program.
#include "ui/pendrix_application.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

TEST(ToolkitTexts, FileAndPrinterDialogsSpeakGerman)
{
  QTranslator Texts;
  ASSERT_TRUE(InstallGermanToolkitTexts(Texts)) << "the package qt6-translations-l10n is missing";
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Suchen in:"));
  EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Drucken"));
  QCoreApplication::removeTranslator(&Texts);
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
}
