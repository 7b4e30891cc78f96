/*
 * Collects debug texts by kind and debug commands in order of addition, with two text helpers for
 * rectangles and errors.
 */
#include "vcl/controles/I_InfoDebug.h"

#include "plateforme/Format.h"

void TypeDicoDebug::AjouterTexte(TypeDebugGenerique AGenre, const String& ATexte) {
  // try_emplace leaves a text already held untouched and returns its place, so one search serves
  // both the first text and the append.
  const auto [Position, Ajoute] = FTextes.try_emplace(AGenre, ATexte);
  if (!Ajoute) Position->second += u"<br>"_s + ATexte;
}

void TypeDicoDebug::Fusionner(TypeDicoDebug& ADico) {
  for (const auto& [Genre, Texte] : ADico.FTextes)
    AjouterTexte(Genre, Texte);
  // The texts were copied, so without this a second merge would add them again.
  ADico.FTextes.clear();
}

String TypeDicoDebug::Texte(TypeDebugGenerique AGenre) const {
  const auto Position = FTextes.find(AGenre);
  return Position == FTextes.end() ? String() : Position->second;
}

void TDbgCommandList::AjouterCommande(const String& AName, TDbgCommandProc AExecute, Integer ATag, TObject* AData) {
  FCommandes.push_back({AName, String(), std::move(AExecute), TNotifyEvent(), ATag, AData});
}

void TDbgCommandList::AjouterCommandeClasse(const String& AName, const String& AClassName) {
  // The empty Execute and Event mark a command without action, which leaves ClassName to decide.
  FCommandes.push_back({AName, AClassName, TDbgCommandProc(), TNotifyEvent(), 0, nullptr});
}

String RectEnTexteDebug(const TRect& ARect) {
  return Format(u"(%d,%d) (%d,%d)"_s, {ARect.Left, ARect.Top, ARect.Right, ARect.Bottom});
}

String TexteErreurDebug(const String& AMessage) {
  return Format(u"<div style=\"color: red; font-weight: bold;\">%s</div>"_s, {AMessage});
}
