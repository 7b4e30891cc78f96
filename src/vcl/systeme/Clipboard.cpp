/*
 * Passes text to and from Qt's clipboard, which needs a running QGuiApplication, through one
 * shared instance.
 */
#include "vcl/systeme/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

String TClipboard::GetAsText() const { return QGuiApplication::clipboard()->text(); }

void TClipboard::SetAsText(const String& ATexte) { QGuiApplication::clipboard()->setText(ATexte); }

TClipboard& Clipboard() {
  static TClipboard Instance;
  return Instance;
}
