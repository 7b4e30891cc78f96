/*
 * Runs a user session from creation to destruction. Construction and Revalider call the fillers,
 * which call back into AjouterExtension to equip the session; those not yet ready wait for
 * ReprendreRemplissage. Geler warns the subscribers, then blocks the accessors that go through
 * VerifierValidite until Revalider makes the session valid again. Extensions live in a permanent
 * and a temporary dictionary, and lookups try the temporary one first. One tracer, shared by all
 * sessions, is told of the main steps.
 */
#include "application/sessions/SessionUtilisateur.h"

#include "noyau/dates/HorlogeApplication.h"
#include "noyau/dates/ZvTickCount.h"
#include "noyau/interfaces/I_InformationsSessionApi.h"
#include "noyau/interfaces/I_InformationsSessionClientHttp.h"

namespace {

// A function-local static is built on first use, so sessions or SetTraceur may run during static
// initialisation. Returning a reference lets SetTraceur replace the stored tracer.
IRef<ITraceurSessionsUtilisateurs>& Traceur() {
  static IRef<ITraceurSessionsUtilisateurs> LTraceur;
  return LTraceur;
}

// The interface of the information object of a kind; false for a kind without one.
bool GuidInformations(TypeGenreSessionUtilisateur AGenre, TGUID& AGuid) {
  switch (AGenre) {
  case TypeGenreSessionUtilisateur::GSU_Applicative: AGuid = IInformationsSessionApplicative::IID; return true;
  case TypeGenreSessionUtilisateur::GSU_ClientExecutable:
    AGuid = IInformationsSessionClientExecutable::IID;
    return true;
  case TypeGenreSessionUtilisateur::GSU_ClientHttp: AGuid = IInformationsSessionClientHttp::IID; return true;
  case TypeGenreSessionUtilisateur::GSU_ApiRest: AGuid = IInformationsSessionApi::IID; return true;
  }
  // A value outside the four cases ends here, with AGuid left untouched.
  return false;
}

}  // namespace

// FEtat starts as valid through its default initialiser, so the tracer and the fillers can already
// call the checked accessors from inside this constructor.
TSessionUtilisateur::TSessionUtilisateur(TypeGenreSessionUtilisateur AGenre, const TypeIdSession& AIdSession,
                                         const TGUID& AJeton, QList<IRef<IInterface>> ADroits,
                                         const TGUID& AIdInterlocuteur, TQui* AQui,
                                         const TypeDescriptionUtilisateurSession& ADescription,
                                         QList<IRef<IRemplisseurSessionUtilisateur>> ARemplisseurs,
                                         Integer AParametreCreation, Byte AOptions)
    : TImplemente(true),
      FGenre(AGenre),
      FIdSession(AIdSession),
      FDroits(std::move(ADroits)),
      FIdInterlocuteur(AIdInterlocuteur),
      FParametreCreation(AParametreCreation),
      FJetonReconnexion(AJeton == TGUID() ? CreateGUID() : AJeton),
      FExtensions(new TDictExtensionsParcourable()),
      FExtensionsTemporaires(new TDictExtensionsParcourable()),
      FQui(AQui),
      FOptions(AOptions),
      FDescription(ADescription),
      FRemplisseurs(std::move(ARemplisseurs)) {
  FHeureCreation = MaintenantEnMillisecondesUtc();
  // References taken by the tracer and the fillers during construction never free the object.
  if (Traceur()) Traceur()->TracerCreationSession(this);
  // Comes last because fillers read the who-object and the options and write to the dictionaries.
  // If a filler throws, the destructor does not run, so no deletion line follows the creation
  // line.
  Remplir();
}

TSessionUtilisateur::~TSessionUtilisateur() {
  // Passes the identifier and not the object, which is already being destroyed and must not be
  // referenced again.
  if (Traceur()) Traceur()->TracerSuppressionSession(FIdSession);
  // Members are destroyed in reverse order of declaration, so FQui would go before both
  // dictionaries. Emptying them here makes them drop their extensions while the who-object still
  // exists.
  FExtensions->Vider();
  FExtensionsTemporaires->Vider();
}

void TSessionUtilisateur::SetTraceur(const IRef<ITraceurSessionsUtilisateurs>& ATraceur) { Traceur() = ATraceur; }

IRef<ITraceurSessionsUtilisateurs> TSessionUtilisateur::GetTraceur() { return Traceur(); }

void TSessionUtilisateur::VerifierValidite() {
  // Only the frozen state raises. A session marked by Invalider still answers, although EstValide
  // returns false for it.
  if (FEtat != CEtatGelee) return;
  if (Traceur()) Traceur()->TracerSessionInvalideUtilisee(FIdSession);
  throw Exception(SessionUtilisateur_RS_SessionInvalide);
}

// Goes through the complete filler list in order, so a filler can find the extensions added by
// those before it. One that is not concerned is dropped until the next Revalider. With three
// fillers, one not concerned, one ready and one not ready, one runs, one waits and the tracer
// receives 1.
void TSessionUtilisateur::Remplir() {
  QList<IRef<IRemplisseurSessionUtilisateur>> EnAttente;
  for (const IRef<IRemplisseurSessionUtilisateur>& Remplisseur : FRemplisseurs) {
    if (!Remplisseur->EstConcerne(this)) continue;
    if (Remplisseur->EstPret(this))
      Remplisseur->Remplir(this);
    else
      EnAttente.append(Remplisseur);
  }
  if (Traceur()) Traceur()->TracerRemplissage(this, FQui.Get(), static_cast<Integer>(EnAttente.size()));
  // Replaces the previous waiting list as a whole, so a filler left over from before a
  // revalidation does not wait twice.
  FRemplisseursEnAttente = std::move(EnAttente);
}

// Tells the who-object first, then the permanent and the temporary extensions that implement
// IAbonneFermetureSession. It leaves the state unchanged.
void TSessionUtilisateur::AnnoncerFermeture() {
  FQui->SurChangementValiditeSession();
  for (TDictExtensionsParcourable* Dictionnaire : {FExtensions.Get(), FExtensionsTemporaires.Get()})
    for (const IRef<IInterface>& Extension : Dictionnaire->Values())
      if (const IRef<IAbonneFermetureSession> Abonne = Interroger<IAbonneFermetureSession>(Extension))
        Abonne->SurFermetureSession();
}

void TSessionUtilisateur::Geler() {
  // Must precede the state change: once the session is frozen, a subscriber calling GetQui or
  // GetExtensions would get an exception.
  AnnoncerFermeture();
  FEtat = CEtatGelee;
  FTickGel = THorlogeApplication::Maintenant();
  if (Traceur()) Traceur()->TracerSessionInvalide(FIdSession);
}

void TSessionUtilisateur::Revalider(const TGUID& ANouveauJeton, const TGUID& AIdInterlocuteur,
                                    const TypeDescriptionUtilisateurSession& ADescription) {
  // Compared before FJetonReconnexion is overwritten; afterwards the two would always be equal.
  const bool JetonChange = ANouveauJeton != FJetonReconnexion;
  FIdInterlocuteur = AIdInterlocuteur;
  // Set before Remplir, because AjouterExtension raises while the session is frozen. The
  // who-object, options, creation time and creation parameter are kept.
  FEtat = CEtatValide;
  FDescription = ADescription;
  FJetonReconnexion = ANouveauJeton;
  FTickGel = 0;
  FQui->SurChangementValiditeSession();
  FExtensions->Vider();
  FExtensionsTemporaires->Vider();
  // These rights came from the extensions just emptied; kept here, they would still be notified by
  // ReprendreRemplissage.
  FDroitsChargementBase.clear();
  if (Traceur()) Traceur()->TracerSessionRevalidee(this, JetonChange);
  Remplir();
}

// Retries the waiting fillers without asking EstConcerne again. If two wait and one is now ready,
// it runs, the other stays and the traced count is 1; when none waited, no line is traced.
void TSessionUtilisateur::ReprendreRemplissage() {
  if (!FRemplisseursEnAttente.isEmpty()) {
    QList<IRef<IRemplisseurSessionUtilisateur>> Restants;
    for (const IRef<IRemplisseurSessionUtilisateur>& Remplisseur : FRemplisseursEnAttente) {
      if (Remplisseur->EstPret(this))
        Remplisseur->Remplir(this);
      else
        Restants.append(Remplisseur);
    }
    FRemplisseursEnAttente = std::move(Restants);
    if (Traceur())
      Traceur()->TracerEtapeRemplissage(this, FQui.Get(), static_cast<Integer>(FRemplisseursEnAttente.size()));
  }
  // Runs on every call, even when no filler was waiting, and includes the rights that the fillers
  // above have just added.
  for (const IRef<IDroitAbonneChargementBase>& Droit : FDroitsChargementBase)
    Droit->SurChargementBase();
}

TypeGenreSessionUtilisateur TSessionUtilisateur::GetGenre() {
  VerifierValidite();
  return FGenre;
}

TGUID TSessionUtilisateur::GetIdInterlocuteur() {
  VerifierValidite();
  return FIdInterlocuteur;
}

void TSessionUtilisateur::SetIdInterlocuteur(const TGUID& AIdInterlocuteur) {
  VerifierValidite();
  FIdInterlocuteur = AIdInterlocuteur;
}

TDateTime TSessionUtilisateur::GetHeureCreation() {
  VerifierValidite();
  return MillisecondesUtcVersDateTime(FHeureCreation, false);
}

Integer TSessionUtilisateur::GetParametreCreation() {
  VerifierValidite();
  return FParametreCreation;
}

TQui* TSessionUtilisateur::GetQui() {
  VerifierValidite();
  return FQui.Get();
}

void TSessionUtilisateur::AjouterOption(Integer ABit) {
  // Bits outside 0 to 7 are ignored, as they do not fit the byte. With options 1, adding bit 3
  // gives 1 | 8 = 9.
  if (ABit >= 0 && ABit <= 7) FOptions = static_cast<Byte>(FOptions | (1u << ABit));
}

void TSessionUtilisateur::AjouterExtension(const TGUID& AGuid, const IRef<IInterface>& AExtension) {
  VerifierValidite();
  FExtensions->AjouterExtension(AGuid, AExtension);
  // An extension that also follows database loading is remembered for ReprendreRemplissage.
  // Temporary extensions are not registered this way.
  if (const IRef<IDroitAbonneChargementBase> Droit = Interroger<IDroitAbonneChargementBase>(AExtension))
    FDroitsChargementBase.append(Droit);
}

void TSessionUtilisateur::AjouterExtensionTemporaire(const TGUID& AGuid, const IRef<IInterface>& AExtension) {
  VerifierValidite();
  FExtensionsTemporaires->AjouterExtension(AGuid, AExtension);
}

void TSessionUtilisateur::SupprimerExtensionTemporaire(const TGUID& AGuid) {
  VerifierValidite();
  FExtensionsTemporaires->SupprimerExtension(AGuid);
}

TDictExtensionsParcourable* TSessionUtilisateur::GetExtensions() {
  VerifierValidite();
  return FExtensions.Get();
}

TDictExtensionsParcourable* TSessionUtilisateur::GetExtensionsTemporaires() {
  VerifierValidite();
  return FExtensionsTemporaires.Get();
}

// Has no validity check, so a frozen session can be emptied too.
void TSessionUtilisateur::ViderExtensionsTemporaires() {
  if (!FExtensionsTemporaires->EstVide()) FExtensionsTemporaires->Vider();
}

// Works on a frozen session, as it reads the permanent dictionary directly. AGuid is set as soon
// as the kind has an interface, even when the object is absent and the result is false.
bool TSessionUtilisateur::GetInformationsSession(TGUID& AGuid, IRef<IInterface>& AInformations) {
  AInformations = nullptr;
  TGUID Guid;
  if (!GuidInformations(FGenre, Guid)) return false;
  AGuid = Guid;
  AInformations = FExtensions->GetNonType(Guid, false);
  return AInformations != nullptr;
}

TypeDescriptionUtilisateurSession TSessionUtilisateur::GetDescriptionUtilisateur() {
  VerifierValidite();
  return FDescription;
}

QList<IRef<IInterface>> TSessionUtilisateur::GetDroits() {
  VerifierValidite();
  return FDroits;
}

IRef<ISessionUtilisateur> TSessionUtilisateur::DepilerSession() {
  // takeLast requires a non-empty list, so an empty stack gives nil. Otherwise the session stacked
  // last comes out first.
  if (FPileSessions.isEmpty()) return nullptr;
  return FPileSessions.takeLast();
}

void TSessionUtilisateur::ReinitialiserHeureCreation() {
  VerifierValidite();
  FHeureCreation = MaintenantEnMillisecondesUtc();
}

bool TSessionUtilisateur::ConnaitExtension(const TGUID& AGuid) {
  VerifierValidite();
  return FExtensionsTemporaires->Connait(AGuid) || FExtensions->Connait(AGuid);
}

bool TSessionUtilisateur::TryGetExtension(const TGUID& AGuid, IRef<IInterface>& AExtension) {
  VerifierValidite();
  // A temporary extension hides a permanent one with the same GUID; the permanent dictionary is
  // asked only when the first lookup fails.
  return FExtensionsTemporaires->TryGetNonType(AGuid, AExtension) || FExtensions->TryGetNonType(AGuid, AExtension);
}
