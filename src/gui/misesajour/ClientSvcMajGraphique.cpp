/*
 * Leads the user from the search for a newer version to its installation. Both entry points settle
 * which version to offer, check that the application may stop, put the question, then download if
 * needed and install through the low-level client. Demander and Informer carry the questions and
 * plain messages, and AvecAffichageErreurs keeps a failed installation from skipping EtapeFinale.
 */
#include "gui/misesajour/ClientSvcMajGraphique.h"

#include "dialogues/dialogues/FrameAfficHtml.h"

#include "objets/misesajour/ErreursSvcMaj.h"
#include "plateforme/Format.h"
#include "vcl/formes/Forms.h"
#include "application/I_MessageSimple.h"

bool TClientSvcMajGraphique::Demander(const String& AQuestion) {
  if (ClientBasNiveau().EstArretPourMajDemande()) return false;
  return PoserQuestion(AQuestion, GetInformationApplication()->GetNomApplication()) == mrYes;
}

void TClientSvcMajGraphique::Informer(const String& AMessage) {
  if (!ClientBasNiveau().EstArretPourMajDemande()) AfficherInformation(AMessage);
}

String TClientSvcMajGraphique::QuestionOffre(bool ATelechargee) {
  return ATelechargee ? String(ClientSvcMajGraphique_RS_OffreTelechargee)
                      : String(ClientSvcMajGraphique_RS_OffreATelecharger);
}

void TClientSvcMajGraphique::AvecAffichageErreurs(const std::function<void()>& AEtapes) {
  // C++ takes the first handler that matches, so the two special cases stand before the general
  // Exception.
  try {
    AEtapes();
  } catch (const EAbort&) {
  } catch (const EResultat& E) {
    const IRef<IErreurTypeMimeNonValide> Mime = Interroger<IErreurTypeMimeNonValide>(E.Resultat());
    if (!Mime) {
      Informer(E.Message());
      return;
    }
    // The proxy's page in the HTML viewer, which loads nothing and opens only web and mail links.
    if (!ClientBasNiveau().EstArretPourMajDemande())
      TFrameAfficHtml::AfficherErreur(ClientSvcMajGraphique_RS_ProxyTitre, ClientSvcMajGraphique_RS_ProxyExplication,
                                      E.Message(), Mime->GetContenu());
  } catch (const Exception& E) {
    Informer(E.Message());
  }
}

void TClientSvcMajGraphique::InstallerApresQuestions(const TypeVersion& AVersion, bool ATelechargee) {
  if (!ATelechargee) ClientBasNiveau().TelechargerVersion(AVersion);
  // Counted after the download, so a no here ends without installing although the version has
  // already been fetched.
  if (ClientBasNiveau().NombreAutresClientsDeMemeExecutable() != 0 &&
      !Demander(Format(ClientSvcMajGraphique_RS_AutresInstances_S, {GetInformationApplication()->GetNomApplication()})))
    return;
  ClientBasNiveau().InstallerVersion(AVersion);
}

bool TClientSvcMajGraphique::RechercherDerniereVersion(bool AAutomatique) {
  TypeVersion Derniere;
  try {
    ClientBasNiveau().ChercherDerniereVersion(Derniere, !AAutomatique);
    SetMeilleureVersion(Derniere);
  } catch (const EAbort&) {
    return false;
  } catch (const Exception& E) {
    if (!AAutomatique) Informer(E.Message());
    return false;
  }
  // An automatic run with MajDemarrage off has still recorded the best version and still reaches
  // EtapeFinale, but offers nothing.
  if (!AAutomatique || GetParam().MajDemarrage) {
    if (Derniere > VersionCourante())
      AvecAffichageErreurs([&] {
        const bool Telechargee = ClientBasNiveau().VersionDisponible(Derniere);
        VerifierArretPossible();
        if (Demander(QuestionOffre(Telechargee))) InstallerApresQuestions(Derniere, Telechargee);
      });
    else if (!AAutomatique)
      Informer(ClientSvcMaj_RS_DejaDerniereVersion);
  }
  return EtapeFinale();
}

bool TClientSvcMajGraphique::ProposerVersion(const TypeVersion& AVersion, bool AVersionCompatible, bool AAutomatique) {
  TypeVersion Offre;
  try {
    Offre = VersionAProposer(AVersion, AAutomatique);
  } catch (const EAbort&) {
    return false;
  } catch (const Exception& E) {
    if (!AAutomatique) Informer(E.Message());
    return false;
  }
  if (RienAProposer(Offre, AVersion)) {
    ClientBasNiveau().SetNotificationMajProgrammeeActive(false);
    if (!AAutomatique) Informer(ClientSvcMaj_RS_DejaDerniereVersion);
    return false;
  }
  // True for an automatic run with MajDemarrage off: the errors of the checks below stay silent
  // and a compatible version is not offered.
  const bool SansDemarrage = AAutomatique && !GetParam().MajDemarrage;
  bool Telechargee = false;
  try {
    Telechargee = ClientBasNiveau().VersionDisponible(Offre);
    VerifierArretPossible();
  } catch (const EAbort&) {
    return false;
  } catch (const Exception& E) {
    if (!SansDemarrage) Informer(E.Message());
    return false;
  }
  // In an automatic run a compatible version is offered only with MajDemarrage on and once
  // downloaded; a run that is not automatic asks in both cases. An incompatible one is put to the
  // user even when SansDemarrage is true. For example, automatic, MajDemarrage on, compatible, not
  // downloaded: Telechargee is false, so Continuer is false without a question.
  const bool Continuer =
      AVersionCompatible
          ? !SansDemarrage && (!AAutomatique || Telechargee) && Demander(QuestionOffre(Telechargee))
          : Demander(String(ClientSvcMajGraphique_RS_Incompatible) + u"\r\n"_s + QuestionOffre(Telechargee));
  if (!Continuer) return false;
  AvecAffichageErreurs([&] { InstallerApresQuestions(Offre, Telechargee); });
  return EtapeFinale();
}
