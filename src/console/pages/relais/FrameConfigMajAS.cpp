/*
 * Lets the common update page work on a relay by standing in as the low-level part of its update
 * client. Settings, link state and best version are answered from copies held in the page, while
 * the other requests go to the relay's service when they are made. The copies are filled by a
 * first reading before the page exists, then renewed by LireInformations at each refresh of the
 * entity. The page and its client refer to each other, so construction and destruction must follow
 * a set order.
 */
#include "console/pages/relais/FrameConfigMajAS.h"

#include "graphisme/fondation/TouchesDiagnostic.h"
#include "gui/misesajour/ClientSvcMajGraphique.h"
#include "serveurs/relais/GestionServeurAdministreRelais.h"

TypeInformationsMajRelais LireInformationsMajRelais(TGestionServeurAdministreRelais& AEntite) {
  TypeInformationsMajRelais Informations;
  AEntite.GetService<IServiceASConfigMaj>()->GetInformations(TSortie<TypeParamClientSvcMaj>(Informations.Param),
                                                             TSortie<bool>(Informations.Connecte),
                                                             TSortie<TypeVersion>(Informations.MeilleureVersion));
  return Informations;
}

// The three copies are set before the body runs, because the client created there receives this
// page and can ask it for them.
TFrameConfigMajAS::TFrameConfigMajAS(TComponent* AOwner, TGestionServeurAdministreRelais* AEntite,
                                     const TypeInformationsMajRelais& AInformations, bool AVueAvancee)
    : TComposantImplemente(AOwner, AVueAvancee),
      FEntite(AEntite),
      FParam(AInformations.Param),
      FConnecte(AInformations.Connecte),
      FMeilleureVersion(AInformations.MeilleureVersion) {
  SetAlign(TAlign::alClient);
  try {
    InitialiserClientSvcMaj(Creer<TClientSvcMajGraphique>(IRef<IClientBasNiveauSvcMaj>(this)));
  } catch (...) {
    // No destructor runs for a page that fails here: the client lets go of it now.
    LibererClient();
    throw;
  }
  // Last, so that a page that failed to build is not left among the entity's subscribers.
  FEntite->AbonnerActualisation(this, false);
}

TFrameConfigMajAS::~TFrameConfigMajAS() {
  // The client holds this page as its low-level part: it goes first.
  LibererClient();
  FEntite->DesabonnerActualisation(this, false);
}

// Looked up again at each call rather than kept, so no reference to the service stays in the page.
IRef<IServiceASConfigMaj> TFrameConfigMajAS::Service() { return FEntite->GetService<IServiceASConfigMaj>(); }

// The reading goes into a local first: if it raises, the copies and the display keep their
// previous values.
void TFrameConfigMajAS::LireInformations() {
  const TypeInformationsMajRelais Informations = LireInformationsMajRelais(*FEntite);
  FParam = Informations.Param;
  FConnecte = Informations.Connecte;
  FMeilleureVersion = Informations.MeilleureVersion;
  ReafficherParametres();
}

IRef<IInformationApplication> TFrameConfigMajAS::GetInformationApplication() {
  return FEntite->GetInformationApplication();
}

void TFrameConfigMajAS::SetParam(const TypeParamClientSvcMaj& AParam) {
  Service()->SetParam(AParam);
  FParam = AParam;
}

// The relay comes first, as in SetParam: if it raises, the copy still holds the last version it
// accepted.
void TFrameConfigMajAS::SetMeilleureVersion(const TypeVersion& AVersion) {
  Service()->SetMeilleureVersion(AVersion);
  FMeilleureVersion = AVersion;
}

// The version found goes to the caller alone. GetMeilleureVersion keeps giving the old one until
// SetMeilleureVersion or a new reading.
void TFrameConfigMajAS::ChercherDerniereVersion(TypeVersion& AVersion, bool AForcerInterrogation) {
  Service()->ChercherDerniereVersionEx(AForcerInterrogation, TSortie<TypeVersion>(AVersion));
}

bool TFrameConfigMajAS::VersionDisponible(const TypeVersion& AVersion) {
  return Service()->VersionDisponible(AVersion);
}

void TFrameConfigMajAS::TelechargerVersion(const TypeVersion& AVersion) { Service()->TelechargerVersion(AVersion); }

Integer TFrameConfigMajAS::NombreAutresClientsDeMemeExecutable() {
  return Service()->NombreAutresClientsDeMemeExecutable();
}

void TFrameConfigMajAS::InstallerVersion(const TypeVersion& AVersion) { Service()->InstallerVersion(AVersion); }

bool TFrameConfigMajAS::ServiceTelechargementAccessible() { return Service()->ServiceTelechargementAccessible(); }

bool TFrameConfigMajAS::DroitDEcrireDans(const String& ACheminUnc) { return Service()->DroitDEcrireDans(ACheminUnc); }

String TFrameConfigMajAS::GetJournal(const String& ACategories, Integer AIndiceJournal) {
  return Service()->GetJournal(ACategories, AIndiceJournal);
}

bool TFrameConfigMajAS::ArretPossiblePourMaj(String& ARaisonRefus) {
  return Service()->ArretPossiblePourDemandeMaj(TSortie<String>(ARaisonRefus));
}

void TFrameConfigMajAS::AttendreConnexionServiceMaj() { Service()->AttendreConnexionServiceMaj(); }

// The service has one output per value, so the fields of AMaj are handed over one by one and
// filled in place.
bool TFrameConfigMajAS::MajProgrammee(TypeMajProgrammee& AMaj) {
  return Service()->MajProgrammee(TSortie<TypeProduitNorvik>(AMaj.Produit),
                                  TSortie<TypeGenreApplicationNorvik>(AMaj.GenreApp),
                                  TSortie<TypeVersion>(AMaj.Version), TSortie<Integer>(AMaj.NbSecondesAvantMaj),
                                  TSortie<TypeNatureDelaiAvantMaj>(AMaj.NatureDelai));
}

// The entity must be a relay's, as the cast does not check it. The reading is an argument, so it
// is finished before the page's constructor starts. The advanced view depends on Shift and Ctrl
// being held at this moment and is not looked at again here.
TControl* TInstanciateurConfigMajAS::CreerFrame(TComponent* AOwner) {
  auto* const Relais = static_cast<TGestionServeurAdministreRelais*>(GetEntite());
  return new TFrameConfigMajAS(AOwner, Relais, LireInformationsMajRelais(*Relais), ShiftEtCtrlSeulsEnfonces());
}
