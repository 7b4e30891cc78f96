#pragma once
// The clipboard of the desktop, as text. Main thread only.

#include "plateforme/Types.h"

class TClipboard final {
public:
  String GetAsText() const;
  void SetAsText(const String& ATexte);
  bool HasText() const { return !GetAsText().isEmpty(); }
};

TClipboard& Clipboard();
