#pragma once
// For the tests of the window libraries that expect message boxes: the journal of JournalMessages.h, made
// once the program's QApplication exists.

#include "support/ApplicationWidgets.h"
#include "support/JournalMessages.h"

namespace DetailMessagesEssai {
struct TApplicationPrete {
  TApplicationPrete() { ApplicationWidgets(); }
};
}  // namespace DetailMessagesEssai

class TJournalMessages : private DetailMessagesEssai::TApplicationPrete, public TJournalMessagesNoyau {};
