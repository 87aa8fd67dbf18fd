// The file names the parameter list proposes.
#include "ui/dialogs/para_restore_result_dlg.h"
#include "ui/pages/parameter_list/parameter_list_files.h"

#include <gtest/gtest.h>

TEST(ParameterListFileNames, BackupNameWithoutCharactersAFileNameCannotHold)
{
  // The prefix NG or KVR follows the bool. Characters a file name cannot hold are dropped from
  // both the identifier and the number, and trailing blanks go. With both empty, the underscores
  // remain.
  EXPECT_EQ(ProposedBackupName(false, "AB/12", "4711"), "NG_AB12_4711.par");
  EXPECT_EQ(ProposedBackupName(true, "Station   ", "0815"), "KVR_Station_0815.par");
  EXPECT_EQ(ProposedBackupName(false, "a\\b/c:d*e?f\"g<h>i|j", "1:2"), "NG_abcdefghij_12.par");
  EXPECT_EQ(ProposedBackupName(false, "", ""), "NG__.par");
  // The unit's Latin-1 byte becomes Ü, the slash is dropped and trailing blanks are trimmed, while
  // the inner blank stays.
  EXPECT_EQ(ProposedExportName("DF\xDC 1/2  "), QString::fromUtf8("DFUPara_DFÜ 12.txt")) << "the unit's Latin-1 0xDC";
}

TEST(ParameterListFileNames, ResultNameFromTheRestoredFile)
{
  // Only the directory and the last extension are removed: NG_X.v2.par keeps .v2, and a name
  // without an extension is kept whole.
  EXPECT_EQ(TFormParaRestoreResultDlg::ProposedResultName("/home/x/NG_X.par"), "NG_X_ParaErg.txt");
  EXPECT_EQ(TFormParaRestoreResultDlg::ProposedResultName("NG_X.v2.par"), "NG_X.v2_ParaErg.txt");
  EXPECT_EQ(TFormParaRestoreResultDlg::ProposedResultName("ohne"), "ohne_ParaErg.txt");
}
