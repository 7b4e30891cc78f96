#pragma once
// The result of a run of mails, filled by the sending method as it goes; its message sums the run up.
// Only the result part travels: the counts and recipients are not serialised.

#include "noyau/interfaces/I_ResultatEnvoiCourriersHtml.h"
#include "noyau/conteneurs/GenericsEnsemble.h"
#include "objets/serialisation/Resultat.h"

inline constexpr TChaineRessource ResultatEnvoiCourriersHtml_RS_Envoi_D{u"Envoi d'e-mails : %d",
                                                                        u"ResultatEnvoiCourriersHtml_RS_Envoi_D"};
inline constexpr TChaineRessource ResultatEnvoiCourriersHtml_RS_UneCopie_D{u"(dont %d copie pour conservation)",
                                                                           u"ResultatEnvoiCourriersHtml_RS_UneCopie_D"};
inline constexpr TChaineRessource ResultatEnvoiCourriersHtml_RS_Copies_D{u"(dont %d copies pour conservation)",
                                                                         u"ResultatEnvoiCourriersHtml_RS_Copies_D"};
inline constexpr TChaineRessource ResultatEnvoiCourriersHtml_RS_Echecs_DD{
    u"Des e-mails n'ont pas pu être envoyés : %d/%d", u"ResultatEnvoiCourriersHtml_RS_Echecs_DD"};
inline constexpr TChaineRessource ResultatEnvoiCourriersHtml_RS_EnvoiReussi{
    u"L'envoi s'est bien déroulé.", u"ResultatEnvoiCourriersHtml_RS_EnvoiReussi"};
inline constexpr TChaineRessource ResultatEnvoiCourriersHtml_RS_DestinataireConcerne_S{
    u"Le destinataire concerné est %s.", u"ResultatEnvoiCourriersHtml_RS_DestinataireConcerne_S"};
inline constexpr TChaineRessource ResultatEnvoiCourriersHtml_RS_DestinatairesConcernes{
    u"Les destinataires concernés sont :", u"ResultatEnvoiCourriersHtml_RS_DestinatairesConcernes"};

// CR LF and the sentence naming the one recipient, or CR LF, the list's title, and each recipient on its own
// line after a tab.
String TexteDestinatairesConcernes(const TypeEnsemble<String>& ADestinataires);

class TResultatEnvoiCourriersHtml final : public TImplemente<TResultat, IResultatEnvoiCourriersHtml> {
  NORVIK_CLASSE_SERIALISABLE(TResultatEnvoiCourriersHtml, TResultat);

  // A result always frees itself at its last release.
  TResultatEnvoiCourriersHtml() = default;

  Integer GetNombreSucces() override { return FNombreSucces; }
  Integer GetNombreEchecs() override { return FNombreEchecs; }
  QStringList GetDestinatairesEnEchec() override { return FDestinatairesEnEchec.GetCopieTableau(); }

  void AjouterSucces() { ++FNombreSucces; }
  // A non-empty AMessage becomes an error below this result.
  void AjouterEchec(const String& AMessage, const QStringList& ADestinataires);
  // Every mail of the run went with a copy kept for the sender: half of the mails counted are copies.
  void SetConserverUneCopie(bool AConserverUneCopie) { FConserverUneCopie = AConserverUneCopie; }

  QString GetMessage() override;
  // True when a mail failed: a run that sent nothing, such as a connection test, keeps its errors below it.
  bool EstErreur() override { return FNombreEchecs > 0; }

protected:
  ~TResultatEnvoiCourriersHtml() override = default;

private:
  Integer FNombreSucces = 0;
  Integer FNombreEchecs = 0;
  TypeEnsemble<String> FDestinatairesEnEchec;
  bool FConserverUneCopie = false;
};
