/*
 * Builds the identifiers of a batch's mails and runs its single sending. EnvoyerTout checks the
 * parameters, asks the protection, converts the mails and passes them to the sending method,
 * stopping with an error result at the first refusal. The stored method doubles as the mark that
 * the batch is used.
 */
#include "courrier/envoi/EnvoiCourriersHtml.h"

#include "noyau/dates/HorlogeApplication.h"
#include "noyau/systeme/UtilitairesIpHlpApi.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/DateHeure.h"
#include "plateforme/Locale.h"

namespace {

// What a Message-ID may hold of a machine name: printable ASCII without its brackets.
String En7BitsPourMessageId(const String& ATexte) {
  // Accents are removed first so that the letter survives: "Été 1" becomes "Ete1".
  String Resultat;
  for (const QChar C : TServiceLocale::SansAccents(ATexte))
    if (C.unicode() > 32 && C.unicode() < 127 && C != u'<' && C != u'>') Resultat += C;
  return Resultat;
}

}  // namespace

TEnvoiCourriersHtml::TEnvoiCourriersHtml(const String& ANomGeneriqueProduit, const String& ANomProduitEtVersion,
                                         bool AInhiberCopieCourrier)
    : FPartieVariable(FormatDateTime(u"yyyymmddhhnnsszzz"_s, THorlogeApplication::Now())),
      FNomMailer(ANomProduitEtVersion.isEmpty() ? ANomGeneriqueProduit : ANomProduitEtVersion),
      FSuffixeMessageId(u'.' + String(ANomGeneriqueProduit).replace(u' ', u'_') + u'@' +
                        En7BitsPourMessageId(GetNomCompletPoste())),
      FInhiberCopieCourrier(AInhiberCopieCourrier) {}

// The number is the count before the mail is added, so the first gets 0. PreparerCourrier relies
// on the same count and must also run before the mail joins the list.
String TEnvoiCourriersHtml::FrontiereSuivante() const {
  return u"NouvelleSection"_s + FPartieVariable + String::number(FCourriers.size());
}

void TEnvoiCourriersHtml::PreparerCourrier(TCourrierHtml& ACourrier) const {
  ACourrier.SetNomMailer(FNomMailer);
  ACourrier.SetIdentifiant(FPartieVariable + String::number(FCourriers.size()) + FSuffixeMessageId);
}

bool TEnvoiCourriersHtml::Autoriser(IProtectionEnvoi& AProtection, const TListeCourriersHtml& ACourriers) {
  AProtection.SetCourriers(&ACourriers);
  // The guard withdraws the borrowed list even when Autoriser raises.
  const TALaSortie Rendre([&AProtection] { AProtection.SetCourriers(nullptr); });
  return AProtection.Autoriser();
}

IRef<IResultat> TEnvoiCourriersHtml::EnvoyerTout(const TypeParametresEmail& AParametres, bool APourTest,
                                                 TCustomTraceur* ATraceur, bool APrioritaire,
                                                 const IRef<ICallbackEMail>& ACallback) {
  if (FMethodeEnvoiEMail) throw Exception(EnvoiCourriersHtml_RS_Reentrance);
  try {
    if (AParametres.ParametresIncomplets()) return TErreur::CreateMessage(ParametresInternet_RS_ParametresIncomplets);
  } catch (const Exception& E) {
    return TErreur::CreateMessage(E.Message());
  }
  // Set before the next checks, so an empty batch or a veto also uses it up, whereas the returns
  // above leave it free for another try.
  FMethodeEnvoiEMail = AParametres.MethodeEnvoiEMail;
  if (FCourriers.empty() && !APourTest) return TErreur::CreateMessage(EnvoiCourriersHtml_RS_AucunCourrier);
  if (AParametres.ProtectionEnvoi && !Autoriser(*AParametres.ProtectionEnvoi, FCourriers))
    return TErreur::CreateMessage(EnvoiCourriersHtml_RS_EnvoiHorsDomainesAnnule);
  const TypeNomEtAdresseEMail Substitut = FMethodeEnvoiEMail->GetExpediteurSubstitut();
  const TypeCourriersSmtp CourriersSmtp =
      AParametres.ConvertisseurEMail->Convertir(FCourriers, Substitut, FInhiberCopieCourrier);
  // The converted mails carry their own text, so the HTML ones are freed before the sending;
  // NombreCourriersHtml is 0 from here on.
  FCourriers.clear();
  // Positions count from 0: three mails give a maximum of 2.
  if (FProgression) FProgression->SetValeurMax(Integer(CourriersSmtp.size()) - 1);
  FMethodeEnvoiEMail->SetProgression(FProgression);
  FMethodeEnvoiEMail->SetTraceur(ATraceur);
  return FMethodeEnvoiEMail->Envoyer(CourriersSmtp, ACallback, APrioritaire);
}
