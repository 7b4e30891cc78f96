/*
 * Gathers the attachments of a support request and writes the whole request as the JSON object the
 * service expects. Files and streams both go through Ajouter, which keeps the names unique and the
 * total size in step with the list. GetJSONValue reads the identifiers at the moment it is called,
 * so the uploads must have stored them before.
 */
#include "http/assistance/MailAssistance.h"

#include "objets/json/JSONUtilitaire.h"

#include <algorithm>

namespace {

constexpr Int64 TailleTamponCopie = 0x100000;

}  // namespace

void TMailAssistance::AjouterFichier(const String& ACheminFichier) {
  Ajouter(TPieceJointeAssistance::CreerPieceJointeAvecChemin(ACheminFichier));
}

void TMailAssistance::AjouterFlux(const String& ANom, TStream& AStream) {
  auto Copie = std::make_unique<TMemoryStream>();
  // The caller's stream is moved: its earlier position is not restored after the copy.
  AStream.SetPosition(0);
  TBytes Tampon(TailleTamponCopie, Qt::Uninitialized);
  for (Int64 Lus; (Lus = AStream.Read(Tampon.data(), TailleTamponCopie)) > 0;)
    Copie->Write(Tampon.constData(), Lus);
  Ajouter(TPieceJointeAssistance::CreerPieceJointeAvecFlux(ANom, std::move(Copie)));
}

void TMailAssistance::Ajouter(TPossede<TPieceJointeAssistance> APieceJointe) {
  const String& Nom = APieceJointe->GetNomFichier();
  // The comparison is exact, so "a.txt" and "A.txt" are two attachments. The first one added
  // stays; a later duplicate is destroyed on return, with its copied stream.
  if (std::any_of(FListePJ.cbegin(), FListePJ.cend(),
                  [&](const TPossede<TPieceJointeAssistance>& APresente) { return APresente->GetNomFichier() == Nom; }))
    return;
  // Measured before the move, which leaves APieceJointe empty. A file that grows afterwards does
  // not change the total.
  FTailleTotale += APieceJointe->GetTaille();
  FListePJ.push_back(std::move(APieceJointe));
}

boost::json::object TMailAssistance::GetJSONValue() const {
  boost::json::object Resultat;
  TJSONUtilitaire::SetString(&Resultat, u"AdresseExpediteur"_s, FExpediteur);
  TJSONUtilitaire::SetString(&Resultat, u"AdresseDestinataire"_s, FDestinataire);
  TJSONUtilitaire::SetString(&Resultat, u"ClientId"_s, FClientId);
  TJSONUtilitaire::SetString(&Resultat, u"NomProduit"_s, FProduit);
  TJSONUtilitaire::SetString(&Resultat, u"Sujet"_s, FSujet);
  TJSONUtilitaire::SetString(&Resultat, u"Corps"_s, FDescription);
  boost::json::array PiecesJointes;
  // An attachment without an identifier gives no object and is left out of the document.
  for (const TPossede<TPieceJointeAssistance>& PieceJointe : FListePJ)
    if (std::optional<boost::json::object> Objet = PieceJointe->GetJSONValue())
      PiecesJointes.push_back(std::move(*Objet));
  if (!PiecesJointes.empty()) TJSONUtilitaire::AjouterTableau(&Resultat, u"PiecesJointes"_s, &PiecesJointes);
  return Resultat;
}
