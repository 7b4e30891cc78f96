/*
 * Opens the requested file at its end, creating it when absent, and reuses the formatter while the
 * name stays the same.
 */
#include "objets/journaux/CacheFormateurFichierTexte.h"

#include "plateforme/Encodage.h"
#include "plateforme/Flux.h"

#include <QFileInfo>

TFormateurTexte& TCacheFormateurFichierTexte::GetFormateur(const String& ANomFichier) {
  if (FFormateur && FNomFichier == ANomFichier) return *FFormateur;
  // Both are cleared before the opening, so a failure leaves no file held and no stale name.
  FFormateur = nullptr;
  FNomFichier.clear();
  const bool Existe = QFileInfo::exists(ANomFichier);
  auto Flux = std::make_unique<TFileStream>(
      ANomFichier, Existe ? Word(fmOpenWrite | fmShareDenyWrite) : Word(fmCreate | fmShareDenyWrite));
  Flux->Seek(0, TSeekOrigin::soEnd);
  FFormateur = TPossede(Creer<TFormateurTexte>(TEncoding::UTF8(), Flux.release(), true, FEntete, u"  "_s));
  FNomFichier = ANomFichier;
  return *FFormateur;
}
