// The toolkit's own dialogs (file choice, printer) speak German like the rest of the program,
// with German dates and sizes (the file list's: file_list_locale_proxy_test.cpp).
#include "tests/ui/support/german_locale_scope.h"
#include "ui/window/pendrix_application.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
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

TEST(ToolkitTexts, DatesSizesAndStandardButtonsInGerman)
{
  GermanLocaleScope German;
  QTranslator Texts;
  ASSERT_TRUE(InstallGermanToolkitTexts(Texts));
  EXPECT_EQ(QLocale().toString(QDate(2026, 12, 12), QStringLiteral("d. MMMM yyyy")), QStringLiteral("12. Dezember 2026"));
  EXPECT_EQ(QLocale().toString(QDate(2026, 12, 12), QStringLiteral("MMM")), QStringLiteral("Dez."));
  EXPECT_EQ(QLocale().formattedDataSize(1536), QStringLiteral("1,50 KiB"));
  QDialogButtonBox Buttons(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
  EXPECT_EQ(Buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
  EXPECT_EQ(Buttons.button(QDialogButtonBox::Open)->text(), QString::fromUtf8("Öffnen"));
  QCoreApplication::removeTranslator(&Texts);
}
