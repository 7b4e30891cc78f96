#pragma once
// The base of mail-merge recipients: what a print source knows of the person a document goes to, and
// whether that person can receive it by letter, e-mail or SMS.

#include "impression/options/ImpressionOptions.h"

#include <vector>

struct TypeRefusDestinataire;

class TDestinataire {
public:
  struct TypeInfosCible {
    String NomCible;
    String NomClasseCible;
    Cardinal NumeroEleveCible = 0;
  };

  TDestinataire() = default;
  virtual ~TDestinataire() = default;
  TDestinataire(const TDestinataire&) = delete;
  TDestinataire& operator=(const TDestinataire&) = delete;

  Cardinal GetNumeroSupportType() const { return FNumeroSupportType; }
  void SetNumeroSupportType(Cardinal AValue) { FNumeroSupportType = AValue; }
  Cardinal GetNumeroRessource() const { return FNumeroRessource; }

  virtual void SetNumeroRessource(Cardinal AValue) { FNumeroRessource = AValue; }
  virtual bool AccepteLettre() { return true; }
  virtual String EMail() = 0;
  virtual bool AccepteEmail() { return true; }
  virtual String TelSMSIndicatif() = 0;
  virtual String TelSMSNumero() = 0;
  virtual bool AccepteSMS() = 0;
  virtual bool SMSAutoriseCaracteresSpeciaux() { return true; }
  virtual bool AUnMotDePassePersonnalise() { return false; }
  virtual bool SMSValide() { return AccepteSMS() && EstNumeroDeTelephoneValide(TelSMSIndicatif(), TelSMSNumero()); }
  virtual String Nom() = 0;
  virtual Cardinal DeterminerEtablissementLie() = 0;
  virtual bool EstUtilisateurConnecte() { return false; }
  virtual bool EstCible() { return false; }
  // Empties ARaisonsRefus; a recipient that refuses the output kind fills it and answers true.
  virtual bool EstDestinataireRefuse(TypeCibleRapport ATypeCible, std::vector<TypeRefusDestinataire>& ARaisonsRefus);
  virtual Integer GenreDestinataireMessageConverti() = 0;
  virtual Integer GenreIndividuConverti() = 0;
  virtual String StrGenreDestinataire() = 0;
  virtual bool TryGetInfosCible(TypeInfosCible& AInfosCible) {
    AInfosCible = TypeInfosCible();
    return false;
  }

  static bool EstNumeroDeTelephoneValide(const String& ATelIndicatif, const String& ATelNumero);

private:
  Cardinal FNumeroSupportType = 0;
  Cardinal FNumeroRessource = 0;
};
