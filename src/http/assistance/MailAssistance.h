#pragma once
// A support request as the contact web service receives it: sender, support address, customer, product,
// subject, the request's HTML document and the attachments, each file name once. Main thread.

#include "http/assistance/PieceJointeAssistance.h"

#include <vector>

class TMailAssistance final : public TObject {
  NORVIK_CLASSE(TMailAssistance, TObject);

  TMailAssistance() = default;

  // An attachment whose file name is already present is left out; nothing is raised.
  void AjouterFichier(const String& ACheminFichier);
  // Copies the whole of AStream, from its beginning; the caller keeps AStream.
  void AjouterFlux(const String& ANom, TStream& AStream);

  const String& GetSujet() const { return FSujet; }
  void SetSujet(const String& AValeur) { FSujet = AValeur; }
  const String& GetProduit() const { return FProduit; }
  void SetProduit(const String& AValeur) { FProduit = AValeur; }
  const String& GetClientId() const { return FClientId; }
  void SetClientId(const String& AValeur) { FClientId = AValeur; }
  const String& GetExpediteur() const { return FExpediteur; }
  void SetExpediteur(const String& AValeur) { FExpediteur = AValeur; }
  const String& GetDestinataire() const { return FDestinataire; }
  void SetDestinataire(const String& AValeur) { FDestinataire = AValeur; }
  const String& GetDescription() const { return FDescription; }
  void SetDescription(const String& AValeur) { FDescription = AValeur; }

  // The sum of the attachments' sizes, in bytes.
  Int64 GetTailleTotale() const { return FTailleTotale; }
  // In the order they were added.
  const std::vector<TPossede<TPieceJointeAssistance>>& GetListePJ() const { return FListePJ; }
  // The document of the service's "Mail" request; "PiecesJointes" only when an attachment has an identifier.
  boost::json::object GetJSONValue() const;

protected:
  ~TMailAssistance() override = default;

private:
  void Ajouter(TPossede<TPieceJointeAssistance> APieceJointe);

  String FSujet;
  String FProduit;
  String FClientId;
  String FExpediteur;
  String FDestinataire;
  String FDescription;
  Int64 FTailleTotale = 0;
  std::vector<TPossede<TPieceJointeAssistance>> FListePJ;
};
