/*
 * Reads a whole stream into one text, letting a byte-order mark override the caller's default
 * encoding, and rewrites a file as preamble plus encoded text.
 */
#include "noyau/texte/FluxTexte.h"

#include "noyau/texte/EncodageTexte.h"
#include "plateforme/Encodage.h"

Int64 LireContenuTexteFluxEncodage(TStream& AFlux, String& ATexte, TEncoding* ADefaut, TEncoding*& AEncodage) {
  AFlux.SetPosition(0);
  const Int64 Taille = AFlux.GetSize();
  // Set before the empty-stream return, so the caller gets its default back even when there are no
  // bytes to examine.
  AEncodage = ADefaut;
  ATexte.clear();
  if (Taille == 0) return 0;
  const TBytes Octets = AFlux.ReadBytes(Taille);
  const Integer Marque = DetecterEncodage(Octets, AEncodage, ADefaut);
  // Marque is the length of the mark, which is skipped here yet still counted in the returned
  // size.
  ATexte = AEncodage->GetString(Octets, Marque, Octets.size() - Marque);
  return Taille;
}

Int64 LireContenuTexteFlux(TStream& AFlux, String& ATexte, TEncoding* ADefaut) {
  TEncoding* Encodage = nullptr;
  const Int64 Taille = LireContenuTexteFluxEncodage(AFlux, ATexte, ADefaut, Encodage);
  // Detection hands back shared encodings or the caller's own default, never one made for the occasion.
  if (Encodage != ADefaut) LibererEncodage(Encodage);
  return Taille;
}

Int64 TFichierTexte::EcrireContenu(const String& ATexte, TEncoding* AEncodage) {
  FFlux.SetSize(0);
  if (ATexte.isEmpty()) return 0;
  const TBytes Octets = AEncodage->GetPreamble() + AEncodage->GetBytes(ATexte);
  FFlux.WriteBuffer(Octets);
  return Octets.size();
}
