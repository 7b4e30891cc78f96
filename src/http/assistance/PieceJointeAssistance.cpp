/*
 * Lets attachments made from a path and those made from a stream be read in the same way. An empty
 * FCheminFichier marks the second kind, whose stream is its only source of data.
 */
#include "http/assistance/PieceJointeAssistance.h"

#include "objets/json/JSONUtilitaire.h"

#include <QFileInfo>

TPossede<TPieceJointeAssistance> TPieceJointeAssistance::CreerPieceJointeAvecChemin(const String& ACheminFichier) {
  TPossede<TPieceJointeAssistance> Resultat(new TPieceJointeAssistance);
  Resultat->FCheminFichier = ACheminFichier;
  Resultat->FNomFichier = QFileInfo(ACheminFichier).fileName();
  return Resultat;
}

TPossede<TPieceJointeAssistance> TPieceJointeAssistance::CreerPieceJointeAvecFlux(const String& ANom,
                                                                                  std::unique_ptr<TStream> AFlux) {
  TPossede<TPieceJointeAssistance> Resultat(new TPieceJointeAssistance);
  Resultat->FNomFichier = ANom;
  Resultat->FFluxFichier = std::move(AFlux);
  return Resultat;
}

Int64 TPieceJointeAssistance::GetTaille() {
  // While the file is open its size comes from the open stream, not from a new look at the disk.
  if (FFluxFichier) return FFluxFichier->GetSize();
  return QFileInfo(FCheminFichier).size();
}

TStream& TPieceJointeAssistance::GetFluxFichier() {
  // Other programs may still read the file but not write to it until LibererFlux closes it.
  if (!FFluxFichier) FFluxFichier = std::make_unique<TFileStream>(FCheminFichier, fmOpenRead | fmShareDenyWrite);
  FFluxFichier->SetPosition(0);
  return *FFluxFichier;
}

void TPieceJointeAssistance::LibererFlux() {
  // Without a path the stream could not be opened again, so it is kept for a later sending.
  if (!FCheminFichier.isEmpty()) FFluxFichier.reset();
}

std::optional<boost::json::object> TPieceJointeAssistance::GetJSONValue() const {
  if (FIdentifiant.isEmpty()) return std::nullopt;
  boost::json::object Resultat;
  TJSONUtilitaire::SetString(&Resultat, u"Nom"_s, FNomFichier);
  TJSONUtilitaire::SetString(&Resultat, u"Identifiant"_s, FIdentifiant);
  return Resultat;
}
