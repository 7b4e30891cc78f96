#pragma once
// A batch of HTML mails, sent once: filled by its creator, checked, vetoed or not by the send protection,
// converted and handed to the sending method of the run. Every outcome is a result, except a second run,
// which raises.

#include "courrier/envoi/Type_ParametresEmail.h"
#include "courrier/mime/CourrierHtml.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/Objet.h"

#include <type_traits>

class TCustomTraceur;

inline constexpr TChaineRessource EnvoiCourriersHtml_RS_Reentrance{u"Erreur interne (réentrance)",
                                                                   u"EnvoiCourriersHtml_RS_Reentrance"};
inline constexpr TChaineRessource EnvoiCourriersHtml_RS_AucunCourrier{
    u"Il n'y a aucun courrier électronique à envoyer.", u"EnvoiCourriersHtml_RS_AucunCourrier"};
inline constexpr TChaineRessource EnvoiCourriersHtml_RS_EnvoiHorsDomainesAnnule{
    u"L'envoi de courriers électroniques à des adresses hors Norvik a été annulé.",
    u"EnvoiCourriersHtml_RS_EnvoiHorsDomainesAnnule"};

class TEnvoiCourriersHtml : public TObject {
  NORVIK_CLASSE(TEnvoiCourriersHtml, TObject);

  // ANomProduitEtVersion is every mail's X-Mailer, the generic name when empty; AInhiberCopieCourrier goes
  // to the converter.
  TEnvoiCourriersHtml(const String& ANomGeneriqueProduit, const String& ANomProduitEtVersion,
                      bool AInhiberCopieCourrier);

  // A new mail of class T, owned by the batch, with its boundary, mailer and Message-ID set.
  template <class T>
  T* AjouterCourrier() {
    static_assert(std::is_base_of_v<TCourrierHtml, T>, "un courrier du lot est un TCourrierHtml");
    TPossede<T> Courrier(new T(FrontiereSuivante()));
    T* const Resultat = Courrier.Get();
    PreparerCourrier(*Resultat);
    FCourriers.push_back(std::move(Courrier));
    return Resultat;
  }
  TCourrierHtml* AjouterCourrierHtml() { return AjouterCourrier<TCourrierHtml>(); }

  // Incomplete parameters are an error result and leave the batch unused. Past that check the batch is
  // used for good: a second call raises EnvoiCourriersHtml_RS_Reentrance. With APourTest an empty batch
  // goes to the method, which then only connects. Exceptions of the conversion and of the method reach the
  // caller. ATraceur, kept by the caller until the run is over, may be nil.
  IRef<IResultat> EnvoyerTout(const TypeParametresEmail& AParametres, bool APourTest, TCustomTraceur* ATraceur,
                              bool APrioritaire, const IRef<ICallbackEMail>& ACallback);

  Integer NombreCourriersHtml() const { return Integer(FCourriers.size()); }
  const IRef<IProgression>& Progression() const { return FProgression; }
  void SetProgression(const IRef<IProgression>& AProgression) { FProgression = AProgression; }
  // A label of the caller's; the batch does not use it.
  const String& IdentifiantEnvoi() const { return FIdentifiantEnvoi; }
  void SetIdentifiantEnvoi(const String& AIdentifiant) { FIdentifiantEnvoi = AIdentifiant; }

protected:
  ~TEnvoiCourriersHtml() override = default;

private:
  String FrontiereSuivante() const;
  void PreparerCourrier(TCourrierHtml& ACourrier) const;
  // The protection's veto; the mails are taken back from it in every case.
  static bool Autoriser(IProtectionEnvoi& AProtection, const TListeCourriersHtml& ACourriers);

  TListeCourriersHtml FCourriers;
  // The creation time, which makes boundaries and Message-IDs unique.
  String FPartieVariable;
  String FNomMailer;
  String FSuffixeMessageId;
  // Set once a run started: the batch is used.
  IRef<IMethodeEnvoiEMail> FMethodeEnvoiEMail;
  bool FInhiberCopieCourrier;
  IRef<IProgression> FProgression;
  String FIdentifiantEnvoi;
};
