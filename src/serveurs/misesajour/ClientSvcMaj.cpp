/*
 * Holds the steps that the update clients share, while the variants decide when to install. A
 * variant first obtains its offer, through VersionAProposer or its own search, then checks that
 * the application may stop, calls Installer and ends with EtapeFinale. The best version is kept by
 * the low-level client, so no copy of it lives here.
 */
#include "serveurs/misesajour/ClientSvcMaj.h"

TClientSvcMaj::TClientSvcMaj(const IRef<IClientBasNiveauSvcMaj>& AClientBasNiveau)
    : TImplemente(true), FClientBasNiveau(AClientBasNiveau) {}

bool TClientSvcMaj::GetInterfaceVirtuel(const TGUID& AIID, void** AObjet) {
  if (AIID == IClientSvcMaj::IID || AIID == ISourceJournalEvenements::IID) {
    *AObjet = static_cast<IClientSvcMaj*>(this);
    _AddRef();
    return true;
  }
  // The class inherits the secondary interface in every variant, so a primary client must refuse
  // it here before the base class can answer.
  if (AIID == IClientSvcMajSecondaire::IID && !EstSecondaire()) return false;
  return TImplemente::GetInterfaceVirtuel(AIID, AObjet);
}

IDOMDocument TClientSvcMaj::GetJournalDocument(const QStringList& ACategories, Integer APage) {
  // Fetched outside the try: a failed fetch reaches the caller, and only text that does not parse
  // becomes an empty document.
  const String Journal = FClientBasNiveau->GetJournal(ACategories.join(u','), APage);
  try {
    return IDOMDocument::DepuisTexte(Journal);
  } catch (const Exception&) {
    return IDOMDocument::Nouveau();
  }
}

bool TClientSvcMaj::RechercherMiseAJour() {
  if (GetParam().OptionsMaj.Contient(TypeOptionSvcMaj::osmDerniereVersion)) return RechercherDerniereVersion(false);
  return ProposerVersion(GetMeilleureVersion(), true, false);
}

TypeVersion TClientSvcMaj::VersionAProposer(const TypeVersion& AVersion, bool AAutomatique) {
  TypeVersion Offre = AVersion;
  if (!AVersion.EstVersionSpeciale()) {
    const QList<Cardinal> Trois = AVersion.GetNumeros(3, true);
    TypeVersion Derniere;
    FClientBasNiveau->ChercherDerniereVersion(Derniere, !AAutomatique);
    Offre = Derniere.GetNumeros(3, true) == Trois ? Derniere : TypeVersion::CreerDepuisTableau(Trois);
  }
  FClientBasNiveau->SetMeilleureVersion(Offre);
  return Offre;
}

bool TClientSvcMaj::RienAProposer(const TypeVersion& AOffre, const TypeVersion& AVersion) {
  const TypeVersion Courante = VersionCourante();
  // An offer equal to the running version is refused too.
  return !(AOffre > Courante) || Courante.EstVersionSpeciale() != AVersion.EstVersionSpeciale();
}

void TClientSvcMaj::VerifierArretPossible() {
  String Raison;
  if (!FClientBasNiveau->ArretPossiblePourMaj(Raison)) throw Exception(Raison);
}

void TClientSvcMaj::Installer(const TypeVersion& AVersion, bool ATelechargee) {
  if (!ATelechargee) FClientBasNiveau->TelechargerVersion(AVersion);
  FClientBasNiveau->InstallerVersion(AVersion);
}

bool TClientSvcMaj::EtapeFinale() {
  const bool Arret = FClientBasNiveau->EstArretPourMajDemande();
  if (!Arret) FClientBasNiveau->SetNotificationMajProgrammeeActive(true);
  return Arret;
}
