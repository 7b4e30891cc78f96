/*
 * Drives the channels of one attach point: it opens them, reads and reassembles their bodies,
 * writes, closes, and tells the subscriber. Each asynchronous step is an operation object whose
 * Terminer comes back to the sequencer, which then starts the next step, so that one read leads to
 * another. FCanaux holds a handle from the start of its opening, FEtats only once the opening has
 * ended well. Network listeners also ration channels by address, by missing key, by silence and by
 * the room of unfinished bodies. The table of direct writes is shared with other threads and is
 * touched only under FVerrouDirectes. Initialiser comes first, and Finaliser closes what
 * DemanderArret left open.
 */
#include "communication/transport/SequenceurCommunication.h"

#include "communication/adresses/AdressesIp.h"
#include "communication/protocole/EnteteFlux.h"
#include "objets/options/OptionsLibrairies.h"
#include "plateforme/ExceptionSysteme.h"
#include "plateforme/Format.h"

#include <boost/asio/steady_timer.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>

#include <dirent.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/uio.h>

// Reports a send that will not happen. Identifier 0 stays silent, since its sender asked for no
// outcome.
void SignalerEnvoiInterrompu(IAbonneCommunication& AAbonne, THandleCanal ACanal, Integer AIdEchange) {
  if (AIdEchange != 0)
    AAbonne.TraiterErreur(ACanal, RS_CommunicationInterrompue.Chaine(), TypeGraviteErreurCommunication::gecPonctuelle);
}

// Shares out the free descriptors, keeping back a quarter of them or the fixed margin, whichever
// is larger. With a limit of 1024 and 24 open, 1000 are free; if the margin is at most 250, the
// result is 750. The result is at least 1, even when nothing is free, because TerminerOuverture
// takes 0 for no cap at all.
Integer CanauxSansCleMax(Int64 ALimite, Int64 AOuverts) {
  const Int64 Libres = ALimite - AOuverts;
  const Int64 Canaux = Libres - std::max(MargeDescripteursSansCle, Libres / 4);
  return Integer(std::clamp<Int64>(Canaux, 1, std::numeric_limits<Integer>::max()));
}

namespace {

// The descriptors of the process, that of the listing itself excepted.
Int64 DescripteursOuvertsProcessus() {
  DIR* const Dossier = ::opendir("/proc/self/fd");
  // Without the listing the count is 0, so the cap is then worked out from the whole limit.
  if (!Dossier) return 0;
  Int64 Nombre = 0;
  while (const dirent* Entree = ::readdir(Dossier))
    Nombre += Entree->d_name[0] != '.' ? 1 : 0;
  ::closedir(Dossier);
  // The listing's own descriptor shows up in the directory and is closed by now, hence the one
  // less.
  return std::max<Int64>(Nombre - 1, 0);
}

// An unreadable or infinite limit gives the largest Integer, which is in practice no cap but still
// greater than 0, so the channels without a key go on being tracked in FCanauxSansCle.
Integer CanauxSansCleMaxProcessus() {
  rlimit Limite{};
  if (::getrlimit(RLIMIT_NOFILE, &Limite) != 0 || Limite.rlim_cur == RLIM_INFINITY)
    return std::numeric_limits<Integer>::max();
  // The limit is cut down while still an rlim_t, so that a huge value cannot turn negative in the
  // signed conversion.
  return CanauxSansCleMax(Int64(std::min<rlim_t>(Limite.rlim_cur, std::numeric_limits<Integer>::max())),
                          DescripteursOuvertsProcessus());
}

}  // namespace

// Turns the network options into the limits of the reads. Sizes are given in units of 1,048,576
// bytes and multiplied as Int64, since 2048 such units would already overflow a 32-bit Integer.
// The limit before login is held to the protocol's own, so that logging in can only raise it.
TypeLimitesLecture TypeLimitesLecture::DepuisOptions() {
  const TypeOptionsLibReseau& Reseau = OptionsLibrairies().reseau;
  constexpr Int64 Mo = 1024 * 1024;
  TypeLimitesLecture Limites;
  Limites.Protocole = TypeLimitesProtocole::DepuisOptions(Reseau);
  Limites.TailleMaxCorpsAvantLogin =
      Integer(std::min<Int64>(Int64{Reseau.TailleMaxMessageAvantLogin} * Mo, Limites.Protocole.TailleMaxCorps));
  Limites.TailleMaxCorpsIncomplets = Int64{Reseau.TailleMaxMessagesIncomplets} * Mo;
  Limites.DelaiLoginMax = Reseau.DelaiLoginMax;
  Limites.DelaiSilenceSansCleMax = Reseau.DelaiSilenceSansCleMax;
  // The count is cut down before the cast: a larger one would become negative, and CompterAdresse
  // reads a limit of 0 or less as no limit.
  Limites.CanauxMaxParAdresse =
      Integer(std::min<Cardinal>(Reseau.NombreMaxCanauxParAdresse, Cardinal(std::numeric_limits<Integer>::max())));
  return Limites;
}

// Ties a pending operation to its channel, so that FermerCanal can find what to cancel.
// FermerCanal casts each operation of the sequencer to this class without a check: a new kind of
// operation must derive from it.
class TSequenceurCommunication::TParamCommunication : public TParamOperationOverlapped {
public:
  TParamCommunication(TSequenceurCommunication& ASequenceur, THandleCanal ACanal)
      : FSequenceur(ASequenceur), FCanal(ACanal) {}
  THandleCanal Canal() const { return FCanal; }
  // A write under way keeps its channel open through a closing that is not forced.
  virtual bool EmpecheFermetureCanal() const { return false; }

protected:
  TSequenceurCommunication& FSequenceur;
  THandleCanal FCanal;
};

// The handle is not known when the operation is made, because OuvrirCanal needs the completion
// first. It stays CanalAucun when no channel was made, and TerminerOuverture must cope with that.
class TSequenceurCommunication::TParamOuvertureCanal final : public TParamCommunication {
public:
  explicit TParamOuvertureCanal(TSequenceurCommunication& ASequenceur) : TParamCommunication(ASequenceur, CanalAucun) {}
  void SetCanal(THandleCanal ACanal) { FCanal = ACanal; }
  void Terminer(Integer ACode, std::size_t) override { FSequenceur.TerminerOuverture(FCanal, ACode); }
};

class TSequenceurCommunication::TParamReadFile final : public TParamCommunication {
public:
  // Reads into ATampon, the channel's previous read buffer, when it is large enough and not that of a big
  // body: a channel then reads message after message without allocating.
  TParamReadFile(TSequenceurCommunication& ASequenceur, THandleCanal ACanal, Integer ATaille, TBytes ATampon)
      : TParamCommunication(ASequenceur, ACanal) {
    // A buffer that is too small, or larger than the recycling cap, is left aside and a new one is
    // allocated by the resize. Thus one big message does not leave its memory attached to the
    // channel.
    if (ATampon.capacity() >= ATaille && ATampon.capacity() <= CapaciteTamponRecycle) FTampon.swap(ATampon);
    FTampon.resize(ATaille);
    FTaille = ATaille;
  }
  // Reads straight into the body under way of AReassembleur, lent until the read ends.
  TParamReadFile(TSequenceurCommunication& ASequenceur, THandleCanal ACanal, TReassembleurFlux& AReassembleur)
      : TParamCommunication(ASequenceur, ACanal),
        FTampon(AReassembleur.PreterCorps(FDebut)),
        FTaille(FTampon.size() - FDebut),
        FDirecte(true) {}
  TBytes& Tampon() { return FTampon; }
  // In a direct read the lent body already holds FDebut bytes; the new ones go after them. In an
  // ordinary read FDebut is 0.
  char* Zone() { return FTampon.data() + FDebut; }
  qsizetype Taille() const { return FTaille; }
  bool Directe() const { return FDirecte; }
  void Terminer(Integer ACode, std::size_t ANombre) override { FSequenceur.TerminerLecture(*this, ACode, ANombre); }

private:
  static constexpr qsizetype CapaciteTamponRecycle = 8 * TReassembleurFlux::TailleLectureStandard;
  // Must stay declared before FTampon: members are initialised in this order, and PreterCorps sets
  // FDebut while FTampon is being built. Declared after it, FDebut would be put back to 0 and the
  // read would overwrite the start of the body.
  qsizetype FDebut = 0;
  TBytes FTampon;
  qsizetype FTaille = 0;
  bool FDirecte = false;
};

// Owns the header and the bytes of one write, because the path reads them in place until the write
// ends. IdEchange is what the subscriber gets back on success, or 0 when no report is wanted.
class TSequenceurCommunication::TParamWriteFile final : public TParamCommunication {
public:
  // With AEntete, the stream header of the body goes first, in the same write. AComptee: the write holds the
  // direct writes of its channel back until it ends.
  TParamWriteFile(TSequenceurCommunication& ASequenceur, THandleCanal ACanal, TBytes ADonnees, Integer AIdEchange,
                  bool AEntete, bool AComptee)
      : TParamCommunication(ASequenceur, ACanal),
        FDonnees(std::move(ADonnees)),
        FIdEchange(AIdEchange),
        FTailleEntete(AEntete ? TailleEnteteFlux : 0),
        FComptee(AComptee) {
    // The length is taken from the member, since the parameter has been moved from.
    if (AEntete) EcrireEnteteFlux(static_cast<Integer>(FDonnees.size()), FEntete.data());
  }
  const char* Entete() const { return FEntete.data(); }
  std::size_t TailleEntete() const { return FTailleEntete; }
  const TBytes& Donnees() const { return FDonnees; }
  Integer IdEchange() const { return FIdEchange; }
  bool Comptee() const { return FComptee; }
  bool EmpecheFermetureCanal() const override { return true; }
  void Terminer(Integer ACode, std::size_t) override { FSequenceur.TerminerEcriture(*this, ACode); }

private:
  TBytes FDonnees;
  Integer FIdEchange;
  std::array<char, TailleEnteteFlux> FEntete{};
  std::size_t FTailleEntete;
  bool FComptee;
};

// The wait of a listener short of descriptors or memory, an operation so that the loop goes on meanwhile.
class TSequenceurCommunication::TParamRepriseOuvertures final : public TParamCommunication {
public:
  explicit TParamRepriseOuvertures(TSequenceurCommunication& ASequenceur)
      : TParamCommunication(ASequenceur, CanalAucun), FMinuterie(ASequenceur.Contexte()) {}
  void Attendre(Int64 ADelai, std::function<void(Integer, std::size_t)> AFin) {
    FMinuterie.expires_after(std::chrono::milliseconds(ADelai));
    FMinuterie.async_wait(
        [AFin = std::move(AFin)](const boost::system::error_code& AErreur) { AFin(AErreur ? ECANCELED : 0, 0); });
  }
  // Terminer ignores its code, so ending the timer with ECANCELED would not by itself keep the
  // openings from starting again: the operation has to be cancelled as well.
  void Abandonner() {
    Annuler();
    FMinuterie.cancel();
  }
  void Terminer(Integer, std::size_t) override { FSequenceur.ReprendreOuvertures(); }

private:
  boost::asio::steady_timer FMinuterie;
};

// What the sequencer knows of one open channel, from the end of its opening until FermerCanal.
// Destroying it cancels its timers, but an expiry already queued may still run: the handlers
// therefore capture the handle, not the state, and look the state up again.
struct TSequenceurCommunication::TEtatCanal {
  TEtatCanal(boost::asio::io_context& AContexte, const TypeLimitesProtocole& ALimites)
      : Reassembleur(ALimites), Minuterie(AContexte), MinuterieLogin(AContexte), MinuterieSilence(AContexte) {}
  TReassembleurFlux Reassembleur;
  boost::asio::steady_timer Minuterie;
  boost::asio::steady_timer MinuterieLogin;
  boost::asio::steady_timer MinuterieSilence;
  // The peer's last bytes, or the opening; read when the silence timer ends, so that a read costs no timer.
  std::chrono::steady_clock::time_point DerniereReception = std::chrono::steady_clock::now();
  // The peer's address as counted in FCanauxParAdresse; empty when not counted.
  String Adresse;
  // Its key in FCanauxSansCle; 0 when not there.
  Int64 RangSansCle = 0;
  // Set by the first successful read. From then on the channel may stay idle between bodies
  // without a read time limit.
  bool DonneesRecues = false;
  // A whole body came through the stream's framing: the peer speaks the protocol.
  bool CorpsRecu = false;
  // Tells the time limit of a read from that of a read that has ended since.
  Integer NumeroLecture = 0;
  // Its peer must log in, and has not yet.
  bool AttendLogin = false;
  // The owner told that the channel has its key.
  bool AvecCle = false;
  // When the body under way must be whole; its length is counted in once its header is read.
  std::optional<std::chrono::steady_clock::time_point> EcheanceCorps;
  bool EcheanceAvecLongueur = false;
  // The room held for the body under way.
  Int64 OctetsRetenus = 0;
};

// Takes the attach point for itself. The check comes before the lock is set, and a constructor
// that throws runs no destructor, so a refused second sequencer leaves the first one's lock in
// place. In message mode the transport already delimits the messages, so no stream header is used
// whatever the caller asked.
TSequenceurCommunication::TSequenceurCommunication(IPointDAttacheCanauxCommunication* APointDAttache,
                                                   IAbonneCommunication* AAbonne, bool AEncapsulerMessagesEnModeFlux,
                                                   const TypeLimitesLecture& ALimites)
    : FPointDAttache(APointDAttache),
      FAbonne(AAbonne),
      FEncapsulerMessages(AEncapsulerMessagesEnModeFlux && !APointDAttache->EstModeMessage()),
      FLimites(ALimites) {
  if (FPointDAttache->GetVerrouille()) throw Exception(RS_AccesCanauxMultiThreads);
  FPointDAttache->SetVerrouille(true);
}

// The states go first, with their timers and buffers, and only then may another sequencer take the
// attach point.
TSequenceurCommunication::~TSequenceurCommunication() {
  FEtats.clear();
  FPointDAttache->SetVerrouille(false);
}

String TSequenceurCommunication::MessageErreurSysteme(const TChaineRessource& AModele, Integer ACode) {
  String Message = FormaterErreurWindowsRes(AModele, ACode, String());
  FPointDAttache->CompleterMessageErreur(Message, ACode);
  return Message;
}

TypeGraviteErreurCommunication TSequenceurCommunication::GraviteCode(Integer ACode) {
  return FPointDAttache->EstErreurGrave(ACode) ? TypeGraviteErreurCommunication::gecFatale
                                               : TypeGraviteErreurCommunication::gecPonctuelle;
}

// Reports, then closes when asked, so that the subscriber hears the reason before the closing. An
// empty message reports nothing but still closes. CanalAucun has nothing to close.
void TSequenceurCommunication::SignalerErreur(THandleCanal ACanal, const String& AMessage,
                                              TypeGraviteErreurCommunication AGravite, bool AFermer) {
  if (!AMessage.isEmpty()) FAbonne->TraiterErreur(ACanal, AMessage, AGravite);
  if (AFermer && ACanal != CanalAucun) FermerCanal(ACanal, true);
}

bool TSequenceurCommunication::EstOuvert(THandleCanal ACanal) const {
  return std::find(FCanaux.begin(), FCanaux.end(), ACanal) != FCanaux.end();
}

// Starts the attach point, then the openings. On failure the subscriber gets an error and no
// activation. A listener is active at once, whereas a client waits for TerminerOuverture, so that
// a failed connection is not announced as active.
void TSequenceurCommunication::Initialiser() {
  const Integer Code = FPointDAttache->Initialiser(Contexte());
  if (Code != 0) {
    SignalerErreur(CanalAucun, MessageErreurSysteme(RS_CommunicationImpossible, Code),
                   TypeGraviteErreurCommunication::gecPonctuelle, false);
    return;
  }
  // Measured after the attach point has started, so that the descriptors it already holds are
  // counted as taken.
  if (ExigeLogin()) FCanauxSansCleMax = CanauxSansCleMaxProcessus();
  // Two openings are started, and each one that ends well starts its successor. A listener thus
  // still has one pending while the other is being handled.
  DemarrerOuverture();
  DemarrerOuverture();
  if (!FPointDAttache->EstClient()) FAbonne->TraiterActivation();
}

// Closes by force whatever is left, then the attach point, which needs its channels disconnected
// first. Sends that arrive later see FFinalise and are reported as interrupted.
void TSequenceurCommunication::Finaliser() {
  // Reset before the loop, because each closing calls ReprendreOuverturesSansPlace and would
  // otherwise open new channels while the old ones go.
  FOuverturesSansPlace = 0;
  while (!FCanaux.empty())
    FermerCanal(FCanaux.back(), true);
  const Integer Code = FPointDAttache->Finaliser();
  if (Code != 0)
    SignalerErreur(CanalAucun, MessageErreurSysteme(RS_FinCommunicationIncorrecte, Code),
                   TypeGraviteErreurCommunication::gecPonctuelle, false);
  FFinalise = true;
  FAbonne->TraiterDesactivation();
}

// Starts one accept or connection. Its handle enters FCanaux at once, before the outcome is known,
// so that a stop can also close a channel that is still opening; such a channel has no entry in
// FEtats yet.
void TSequenceurCommunication::DemarrerOuverture() {
  TParamOuvertureCanal* const Param = AjouterParamOperation(std::make_unique<TParamOuvertureCanal>(*this));
  THandleCanal Canal = CanalAucun;
  const auto Fin = Completion(Param);
  const Integer Code = FPointDAttache->OuvrirCanal(Canal, [Fin](Integer ACode) { Fin(ACode, 0); });
  if (Canal != CanalAucun) {
    Param->SetCanal(Canal);
    FCanaux.push_back(Canal);
  }
  // An immediate success or failure is passed to the operation too, so that both kinds of outcome
  // end in TerminerOuverture.
  if (Code != CodeOperationEnCours) SignalerParamOperation(Param, Code);
}

// Sorts out the end of an opening. For a listener, a lack of resources is retried and a full
// attach point waits for a closing; other failures are reported and the channel closed. A success
// starts the next opening, then passes the peer check and the quotas before the subscriber hears
// of it.
void TSequenceurCommunication::TerminerOuverture(THandleCanal ACanal, Integer ACode) {
  if (ACode == EMFILE || ACode == ENFILE || ACode == ENOBUFS || ACode == ENOMEM) {
    if (!FPointDAttache->EstClient()) {
      // A descriptor of this process's own comes back at once; one of the system's, another process may take.
      // Without a client waiting, the accept fails all the same: nobody to make room for.
      if (ACode == EMFILE && !FCanauxSansCle.empty() && !FDescripteurLibere && FPointDAttache->ClientEnAttente())
        LibererDescripteur(ACanal, ACode);
      else
        ReporterOuverture(ACanal, ACode);
      return;
    }
  }
  if (ACode == EBUSY && !FPointDAttache->EstClient()) {
    AttendrePlace(ACanal);
    return;
  }
  if (ACode != 0) {
    SignalerErreur(ACanal, MessageErreurSysteme(RS_ErreurConnexion, ACode),
                   TypeGraviteErreurCommunication::gecPonctuelle, true);
    return;
  }
  if (ACanal == CanalAucun) return;
  // A success shows that the descriptor given up has served: the next shortage may give up another
  // channel.
  FDescripteurLibere = false;
  // Comes before the checks on this peer, so that a refused peer does not cost the listener one of
  // its openings.
  DemarrerOuverture();
  String Description;
  if (!FPointDAttache->DecrireCanal(ACanal, Description)) {
    // The subscriber has not been told of this channel, so it is removed here rather than by
    // FermerCanal, which would announce a closing without an opening.
    FCanaux.erase(std::find(FCanaux.begin(), FCanaux.end(), ACanal));
    FPointDAttache->DeconnecterCanal(ACanal);
    ReprendreOuverturesSansPlace();
    return;
  }
  // The reference is to the object behind the pointer, so it stays valid when the quotas below
  // close other channels. They cannot pick this one, which is not in FCanauxSansCle yet.
  TEtatCanal& Etat = *(FEtats[ACanal] = std::make_unique<TEtatCanal>(Contexte(), FLimites.Protocole));
  if (ExigeLogin() && !CompterAdresse(ACanal, Etat)) {
    FEtats.erase(ACanal);
    FCanaux.erase(std::find(FCanaux.begin(), FCanaux.end(), ACanal));
    FPointDAttache->DeconnecterCanal(ACanal);
    ReprendreOuverturesSansPlace();
    return;
  }
  // Done after the address quota, which may already have closed a channel without a key and so
  // made room here.
  if (FCanauxSansCleMax > 0) CompterSansCle(ACanal, Etat);
  if (ExigeLogin()) {
    if (FLimites.DelaiSilenceSansCleMax > 0)
      AttendreSilence(ACanal, std::chrono::milliseconds(FLimites.DelaiSilenceSansCleMax));
    Etat.AttendLogin = true;
    // A peer that has not logged in can make the process hold only a small body. SignalerCleCanal
    // puts the full limit back.
    Etat.Reassembleur.SetTailleMaxCorps(std::min(FLimites.TailleMaxCorpsAvantLogin, FLimites.Protocole.TailleMaxCorps));
    if (FLimites.DelaiLoginMax > 0) {
      Etat.MinuterieLogin.expires_after(std::chrono::milliseconds(FLimites.DelaiLoginMax));
      Etat.MinuterieLogin.async_wait([this, ACanal](const boost::system::error_code& AErreur) {
        if (!AErreur) DepasserDelaiLogin(ACanal);
      });
    }
  }
  // Direct writes add the stream header themselves, so they are offered only where bodies travel
  // with one.
  if (FEncapsulerMessages) InscrireEcritureDirecte(ACanal);
  if (FPointDAttache->EstClient()) FAbonne->TraiterActivation();
  FAbonne->TraiterOuvertureCanal(ACanal, Description);
  // The first read starts after the opening was announced: the subscriber knows the channel before
  // its first bytes.
  DemarrerLecture(ACanal, TReassembleurFlux::TailleLectureStandard, TBytes());
}

// Puts an opening off when descriptors or memory are short. Failures are counted and share one
// timer: if two openings fail before it ends, FOuverturesReportees is 2 and ReprendreOuvertures
// starts two. Retrying at once would make the loop spin on the same error.
void TSequenceurCommunication::ReporterOuverture(THandleCanal ACanal, Integer ACode) {
  const auto LCanal = std::find(FCanaux.begin(), FCanaux.end(), ACanal);
  if (LCanal != FCanaux.end()) FCanaux.erase(LCanal);
  FPointDAttache->DeconnecterCanal(ACanal);
  ++FOuverturesReportees;
  const auto Maintenant = std::chrono::steady_clock::now();
  // A lasting shortage fails again at each retry; the trace is written at most once per interval.
  if (!FDerniereTraceManque ||
      Maintenant - *FDerniereTraceManque >= std::chrono::milliseconds(IntervalleTracesManque)) {
    FDerniereTraceManque = Maintenant;
    String Trace = FormaterErreurWindowsRes(RS_AcceptationReportee, ACode, String::number(DelaiRepriseOuvertures));
    FPointDAttache->CompleterMessageErreur(Trace, ACode);
    FAbonne->TraiterTrace(Trace);
  }
  if (FReprise) return;
  FReprise = AjouterParamOperation(std::make_unique<TParamRepriseOuvertures>(*this));
  FReprise->Attendre(DelaiRepriseOuvertures, Completion(FReprise));
}

// Closes one channel without a key so that the waiting client can be accepted, and tries again
// without delay.
void TSequenceurCommunication::LibererDescripteur(THandleCanal ACanal, Integer ACode) {
  const auto LCanal = std::find(FCanaux.begin(), FCanaux.end(), ACanal);
  if (LCanal != FCanaux.end()) FCanaux.erase(LCanal);
  FPointDAttache->DeconnecterCanal(ACanal);
  // An empty address accepts any channel without a key. The caller has checked that FCanauxSansCle
  // is not empty, so there is a value.
  const THandleCanal Ancien = *CanalSansCleACeder({});
  const auto Maintenant = std::chrono::steady_clock::now();
  if (!FDerniereTraceManque ||
      Maintenant - *FDerniereTraceManque >= std::chrono::milliseconds(IntervalleTracesManque)) {
    FDerniereTraceManque = Maintenant;
    String Trace = FormaterErreurWindowsRes(RS_DescripteursEpuisesCanalSansCleFerme, ACode, String::number(Ancien));
    FPointDAttache->CompleterMessageErreur(Trace, ACode);
    FAbonne->TraiterTrace(Trace);
  }
  // Until an opening succeeds or a wait has run out, a further shortage goes to ReporterOuverture.
  // Otherwise a descriptor taken by something else in the process would cost one channel after
  // another.
  FDescripteurLibere = true;
  FermerCanal(Ancien, true);
  DemarrerOuverture();
}

void TSequenceurCommunication::ReprendreOuvertures() {
  // Cleared before the openings start, so that one that fails again can set a new wait.
  FReprise = nullptr;
  FDescripteurLibere = false;
  for (Integer Reste = std::exchange(FOuverturesReportees, 0); Reste > 0; --Reste)
    DemarrerOuverture();
}

void TSequenceurCommunication::AttendrePlace(THandleCanal ACanal) {
  // Not an error: the listener is full until one of its channels closes, and an opening not started
  // again then would leave it deaf for good.
  const auto LCanal = std::find(FCanaux.begin(), FCanaux.end(), ACanal);
  if (LCanal != FCanaux.end()) {
    FCanaux.erase(LCanal);
    FPointDAttache->DeconnecterCanal(ACanal);
  }
  ++FOuverturesSansPlace;
}

// Called once a channel has gone. The count is taken and set to 0 before the loop, so each waiting
// opening is tried once per call, even if it fails again.
void TSequenceurCommunication::ReprendreOuverturesSansPlace() {
  // Those still without room come back here through AttendrePlace.
  for (Integer Reste = std::exchange(FOuverturesSansPlace, 0); Reste > 0; --Reste)
    DemarrerOuverture();
}

bool TSequenceurCommunication::ExigeLogin() {
  // The listeners that watch their channels are those of the network; a pipe's peers are checked by
  // account.
  return !FPointDAttache->EstClient() && FPointDAttache->AvecVerificationInactivite();
}

void TSequenceurCommunication::DepasserDelaiLogin(THandleCanal ACanal) {
  const auto LEtat = FEtats.find(ACanal);
  // The login may have come, or the channel closed, while this expiry was already queued.
  if (LEtat == FEtats.end() || !LEtat->second->AttendLogin) return;
  SignalerErreur(ACanal, Format(RS_LoginNonFait.Chaine(), {FLimites.DelaiLoginMax}),
                 TypeGraviteErreurCommunication::gecPonctuelle, true);
}

// Counts the channel under its peer's address, and returns false when the address is full of
// channels that have their key. A channel whose address cannot be read, or is not an IP address,
// is let in without being counted.
bool TSequenceurCommunication::CompterAdresse(THandleCanal ACanal, TEtatCanal& AEtat) {
  if (FLimites.CanauxMaxParAdresse <= 0) return true;
  IVoieOctets* const Voie = FPointDAttache->Voie(ACanal);
  sockaddr_storage Pair{};
  socklen_t Taille = sizeof Pair;
  if (!Voie || ::getpeername(Voie->Descripteur(), reinterpret_cast<sockaddr*>(&Pair), &Taille) != 0) return true;
  TBytes Octets;
  if (Pair.ss_family == AF_INET)
    Octets = TBytes(reinterpret_cast<const char*>(&reinterpret_cast<const sockaddr_in*>(&Pair)->sin_addr), 4);
  else if (Pair.ss_family == AF_INET6)
    Octets = TBytes(reinterpret_cast<const char*>(&reinterpret_cast<const sockaddr_in6*>(&Pair)->sin6_addr), 16);
  else
    return true;
  const String Adresse = AdresseIpEnChaine(Octets, TypeFormatIPv6::fiCompact);
  const Integer Ouverts = FCanauxParAdresse[Adresse];
  if (Ouverts >= FLimites.CanauxMaxParAdresse) {
    // Users behind one address share it: the channels of that address without a key give way, so that a peer
    // that logs in always gets in. Only an address full of logged-in peers is refused.
    const std::optional<THandleCanal> SansCle = CanalSansCleACeder(Adresse);
    const auto Maintenant = std::chrono::steady_clock::now();
    // Each kind of trace has its own clock, so that channels giving way do not hide a refusal, nor
    // the reverse.
    std::optional<std::chrono::steady_clock::time_point>& DerniereTrace = SansCle ? FDerniereTraceAdresseSansCle
                                                                                  : FDerniereTraceAdresse;
    if (!DerniereTrace || Maintenant - *DerniereTrace >= std::chrono::milliseconds(IntervalleTracesManque)) {
      DerniereTrace = Maintenant;
      FAbonne->TraiterTrace(SansCle ? Format(RS_AdressePleineCanalSansCleFerme.Chaine(), {*SansCle, Adresse, Ouverts})
                                    : Format(RS_TropDeCanauxParAdresse.Chaine(), {Adresse, Ouverts}));
    }
    if (!SansCle) return false;
    FermerCanal(*SansCle, true);
  }
  // Looked up again, because the closing above may have erased the entry. With a limit of 1, the
  // old channel's closing brings the count to 0 and removes it; this line creates it again at 1.
  ++FCanauxParAdresse[Adresse];
  // Also the mark that the channel is counted: FermerCanal takes one off only when this is not
  // empty.
  AEtat.Adresse = Adresse;
  return true;
}

// Keeps the channels without a key within FCanauxSansCleMax, the new one included. With a cap of
// 100 and 100 present, one is closed and the newcomer makes 100 again.
void TSequenceurCommunication::CompterSansCle(THandleCanal ACanal, TEtatCanal& AEtat) {
  // Peers spread over many addresses, each within its share, would take every descriptor and keep the
  // clients that log in out: a channel without a key goes, never one with its key.
  while (Integer(FCanauxSansCle.size()) >= FCanauxSansCleMax) {
    // The cap is at least 1 here, so the map holds at least one channel and the result has a
    // value.
    const THandleCanal Ancien = *CanalSansCleACeder({});
    const auto Maintenant = std::chrono::steady_clock::now();
    if (!FDerniereTraceSansCle ||
        Maintenant - *FDerniereTraceSansCle >= std::chrono::milliseconds(IntervalleTracesManque)) {
      FDerniereTraceSansCle = Maintenant;
      FAbonne->TraiterTrace(Format(RS_TropDeCanauxSansCle.Chaine(), {Ancien, FCanauxSansCleMax}));
    }
    FermerCanal(Ancien, true);
  }
  // Ranks start above 0, since 0 in the state means not in the map.
  AEtat.RangSansCle = ++FDernierRangSansCle;
  FCanauxSansCle.emplace(AEtat.RangSansCle, ACanal);
}

// Picks the channel to close, limited to AAdresse unless it is empty. If channels 3, 5 and 7 are
// met in that order and only 3 has sent a whole body, 5 is chosen; if all three have, 3 is. No
// value means that no channel without a key matches.
std::optional<THandleCanal> TSequenceurCommunication::CanalSansCleACeder(const String& AAdresse) const {
  // A channel whose peer has sent a whole body has gone through the opening exchange, as a console whose user
  // is typing the password: it goes only when no mere connection is left to go first.
  std::optional<THandleCanal> Cede;
  for (const auto& [Rang, Canal] : FCanauxSansCle) {
    // Each entry of FCanauxSansCle must have its state: FermerCanal removes both together, and at
    // would throw otherwise.
    const TEtatCanal& Etat = *FEtats.at(Canal);
    if (!AAdresse.isEmpty() && Etat.Adresse != AAdresse) continue;
    if (!Etat.CorpsRecu) return Canal;
    if (!Cede) Cede = Canal;
  }
  return Cede;
}

void TSequenceurCommunication::AttendreSilence(THandleCanal ACanal, std::chrono::milliseconds ADelai) {
  TEtatCanal& Etat = *FEtats.at(ACanal);
  Etat.MinuterieSilence.expires_after(ADelai);
  Etat.MinuterieSilence.async_wait([this, ACanal](const boost::system::error_code& AErreur) {
    if (!AErreur) VerifierSilence(ACanal);
  });
}

// Runs when the silence timer ends, and measures from the last bytes received. With a limit of 30
// s and bytes received 10 s after the opening, the timer ends at 30 s, finds 20 s of silence and
// waits 10 s more; without new bytes the channel closes at 40 s.
void TSequenceurCommunication::VerifierSilence(THandleCanal ACanal) {
  const auto LEtat = FEtats.find(ACanal);
  if (LEtat == FEtats.end() || LEtat->second->AvecCle) return;
  const auto Delai = std::chrono::milliseconds(FLimites.DelaiSilenceSansCleMax);
  const auto Silence = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                             LEtat->second->DerniereReception);
  if (Silence < Delai) {
    AttendreSilence(ACanal, Delai - Silence);
    return;
  }
  SignalerErreur(ACanal, Format(RS_SilenceSansCle.Chaine(), {FLimites.DelaiSilenceSansCleMax}),
                 TypeGraviteErreurCommunication::gecPonctuelle, true);
}

// Starts the channel's next read, either into a buffer of ATaille bytes or straight into the body
// under way; in the second case ATaille and ATampon are not used. Each read is started once the
// previous one has been handled, so a channel has one at a time.
void TSequenceurCommunication::DemarrerLecture(THandleCanal ACanal, Integer ATaille, TBytes ATampon) {
  IVoieOctets* const Voie = FPointDAttache->Voie(ACanal);
  TEtatCanal& Etat = *FEtats.at(ACanal);
  // The rest of a long body is read in place, not copied from the read buffer.
  TParamReadFile* const Param =
      AjouterParamOperation(FEncapsulerMessages && Etat.Reassembleur.LectureDirectePossible()
                                ? std::make_unique<TParamReadFile>(*this, ACanal, Etat.Reassembleur)
                                : std::make_unique<TParamReadFile>(*this, ACanal, ATaille, std::move(ATampon)));
  // The number goes up at the start and at the end of a read. If read 7 ends, the number is 8,
  // then 9 for the next one, and a late expiry that carries 7 is dropped.
  const Integer Numero = ++Etat.NumeroLecture;
  // Before the first bytes, each read waits at most the longest delay; a body, from its first byte on, has
  // its own deadline, which later reads do not push back.
  if (FLimites.DelaiLectureMax > 0 && (!Etat.DonneesRecues || Etat.EcheanceCorps)) {
    if (Etat.DonneesRecues)
      Etat.Minuterie.expires_at(*Etat.EcheanceCorps);
    else
      Etat.Minuterie.expires_after(std::chrono::milliseconds(FLimites.DelaiLectureMax));
    Etat.Minuterie.async_wait([this, ACanal, Numero](const boost::system::error_code& AErreur) {
      if (!AErreur) DepasserDelaiLecture(ACanal, Numero);
    });
  }
  // The buffer belongs to the operation, not to the channel's state, which FermerCanal may erase
  // while the read is pending.
  Voie->Lire(Param->Zone(), std::size_t(Param->Taille()), Completion(Param));
}

void TSequenceurCommunication::DepasserDelaiLecture(THandleCanal ACanal, Integer ANumeroLecture) {
  const auto LEtat = FEtats.find(ACanal);
  if (LEtat == FEtats.end() || LEtat->second->NumeroLecture != ANumeroLecture) return;
  SignalerErreur(ACanal, MessageErreurSysteme(RS_ErreurLecture, ETIMEDOUT), GraviteCode(ETIMEDOUT), true);
}

// Handles the end of a read: failures first, then the delivery of the bytes, then the deadline and
// room of the body under way, then the next read. A closed channel has no state, so this must run
// only for a channel still open.
void TSequenceurCommunication::TerminerLecture(TParamReadFile& AParam, Integer ACode, std::size_t ANombre) {
  const THandleCanal Canal = AParam.Canal();
  TEtatCanal& Etat = *FEtats.at(Canal);
  ++Etat.NumeroLecture;
  Etat.Minuterie.cancel();
  const auto Taille = std::size_t(AParam.Taille());
  // A body lent to the read goes back first: on failure the channel closes with it.
  const auto Rendre = [&] {
    if (AParam.Directe()) Etat.Reassembleur.RendreCorps(std::move(AParam.Tampon()), 0, {});
  };
  if (ACode == CodeMessageTropLong) {
    // A message-mode read leaves a longer message whole: the next read takes it at its size.
    if (ANombre > std::size_t(Etat.Reassembleur.TailleMaxCorps())) {
      // The limit is checked before anything is allocated, and it also makes the conversion of
      // ANombre to Integer below fit.
      SignalerErreur(Canal, Format(RS_CorpsTropLong.Chaine(), {Int64(ANombre), Etat.Reassembleur.TailleMaxCorps()}),
                     TypeGraviteErreurCommunication::gecIncompatibilite, true);
      return;
    }
    // The message is still waiting in the transport. One of 200,000 bytes is read again with a
    // buffer of exactly that size.
    DemarrerLecture(Canal, Integer(ANombre), TBytes());
    return;
  }
  // The peer has gone, which is an ordinary end: the channel closes without an error being
  // reported.
  if (ACode == EPIPE || ACode == ENOTCONN || (ACode == 0 && ANombre == 0)) {
    Rendre();
    FermerCanal(Canal, true);
    return;
  }
  if (ACode != 0) {
    Rendre();
    SignalerErreur(Canal, MessageErreurSysteme(RS_ErreurLecture, ACode), GraviteCode(ACode), true);
    return;
  }
  if (ANombre > Taille) {
    Rendre();
    SignalerErreur(Canal, RS_NombreOctetsRecusIncorrect.Chaine(), TypeGraviteErreurCommunication::gecFatale, true);
    return;
  }
  Etat.DonneesRecues = true;
  Etat.DerniereReception = std::chrono::steady_clock::now();
  const bool CorpsLivre = AParam.Directe() ? RecevoirCorpsDirect(Canal, Etat, std::move(AParam.Tampon()), ANombre)
                                           : RecevoirOctets(Canal, Etat, AParam.Tampon().constData(), ANombre);
  // The subscriber may have closed the channel while it received the bytes, and Etat would then
  // refer to a destroyed state. Nothing may use it before this test.
  if (!EstOuvert(Canal)) return;
  if (FEncapsulerMessages) SuivreCorpsEnCours(Canal, Etat, CorpsLivre);
  // Tested again, because SuivreCorpsEnCours may close this channel to get back under the limit on
  // unfinished bodies.
  if (EstOuvert(Canal))
    DemarrerLecture(
        Canal,
        FEncapsulerMessages ? Etat.Reassembleur.TailleLectureSuivante() : TReassembleurFlux::TailleLectureStandard,
        AParam.Directe() ? TBytes() : std::move(AParam.Tampon()));
}

// Delivers what a read brought and returns true if the subscriber got something. Without framing,
// the bytes of the read are delivered as they came. With it, the reassembler keeps partial bodies
// and hands over the whole ones. An error in the stream closes the channel, which the caller finds
// out through EstOuvert.
bool TSequenceurCommunication::RecevoirOctets(THandleCanal ACanal, TEtatCanal& AEtat, const char* AOctets,
                                              std::size_t ANombre) {
  if (!FEncapsulerMessages) {
    TBytes Corps(AOctets, qsizetype(ANombre));
    FAbonne->TraiterReceptionDonnees(ACanal, Corps);
    return true;
  }
  bool Livre = false;
  try {
    AEtat.Reassembleur.Recevoir(AOctets, qsizetype(ANombre), [this, ACanal, &AEtat, &Livre](TBytes&& ACorps) {
      Livre = true;
      AEtat.CorpsRecu = true;
      TBytes Corps = std::move(ACorps);
      // Noted before the subscriber is called: its answer may be written from another thread at
      // once, and EcrireDirectement wants to find exactly one reception.
      NoterReception(ACanal);
      FAbonne->TraiterReceptionDonnees(ACanal, Corps);
    });
  } catch (const Exception& AErreur) {
    SignalerErreur(ACanal, AErreur.Message(), GraviteErreurLecture(AErreur), true);
  }
  return Livre;
}

// Gives the lent body back to the reassembler with the number of bytes added, and delivers it if
// it is now whole. The result tells the caller whether it was.
bool TSequenceurCommunication::RecevoirCorpsDirect(THandleCanal ACanal, TEtatCanal& AEtat, TBytes&& ACorps,
                                                   std::size_t ANombre) {
  bool Livre = false;
  AEtat.Reassembleur.RendreCorps(std::move(ACorps), qsizetype(ANombre),
                                 [this, ACanal, &AEtat, &Livre](TBytes&& ALivre) {
                                   Livre = true;
                                   AEtat.CorpsRecu = true;
                                   TBytes Corps = std::move(ALivre);
                                   NoterReception(ACanal);
                                   FAbonne->TraiterReceptionDonnees(ACanal, Corps);
                                 });
  return Livre;
}

// Keeps the deadline and the reserved room of the body under way in step with the reassembler,
// after each read of a framed channel.
void TSequenceurCommunication::SuivreCorpsEnCours(THandleCanal ACanal, TEtatCanal& AEtat, bool ACorpsLivre) {
  const TReassembleurFlux& Reassembleur = AEtat.Reassembleur;
  if (!Reassembleur.CorpsEnCours()) {
    AEtat.EcheanceCorps.reset();
  } else if (FLimites.DelaiLectureMax > 0) {
    // After a delivery, the body under way is a new one and gets a deadline of its own. Otherwise
    // the first deadline stands, so that a peer cannot extend it by sending a byte at a time.
    if (ACorpsLivre || !AEtat.EcheanceCorps) {
      AEtat.EcheanceCorps = std::chrono::steady_clock::now() + std::chrono::milliseconds(FLimites.DelaiLectureMax);
      AEtat.EcheanceAvecLongueur = false;
    }
    if (!AEtat.EcheanceAvecLongueur && Reassembleur.LongueurCorps() >= 0) {
      // The time for the length is added once per body. A body of 10,000,000 bytes with
      // DebitMinCorps at 1,000,000 adds 10,000 ms; the product by 1000 needs the Int64.
      AEtat.EcheanceAvecLongueur = true;
      if (FLimites.DebitMinCorps > 0)
        *AEtat.EcheanceCorps +=
            std::chrono::milliseconds(Int64{Reassembleur.LongueurCorps()} * 1000 / FLimites.DebitMinCorps);
    }
  }
  // The whole announced length counts, not just the bytes received; a negative length means that
  // none is known yet.
  const Int64 Retenus = std::max<Int64>(Reassembleur.LongueurCorps(), 0);
  // Only the change is added to the total: going from 0 to 5000 adds 5000, and falling back to 0
  // takes them off.
  FOctetsCorpsIncomplets += Retenus - AEtat.OctetsRetenus;
  AEtat.OctetsRetenus = Retenus;
  if (FOctetsCorpsIncomplets > FLimites.TailleMaxCorpsIncomplets) LimiterCorpsIncomplets(ACanal);
}

void TSequenceurCommunication::LimiterCorpsIncomplets(THandleCanal ACanal) {
  // The channels without a key go first, the newest first: those that a flood opens, not the sessions. A
  // channel with its key is closed only for its own bytes, never for another peer's.
  while (FOctetsCorpsIncomplets > FLimites.TailleMaxCorpsIncomplets) {
    // The search runs from the end of FCanaux, where the latest handles are. Channels still
    // opening have no state and are passed over.
    const auto SansCle = std::find_if(FCanaux.rbegin(), FCanaux.rend(), [this](THandleCanal ACandidat) {
      const auto LEtat = FEtats.find(ACandidat);
      return LEtat != FEtats.end() && LEtat->second->OctetsRetenus > 0 && !LEtat->second->AvecCle;
    });
    THandleCanal Ferme = CanalAucun;
    if (SansCle != FCanaux.rend()) {
      Ferme = *SansCle;
    } else {
      const auto Courant = FEtats.find(ACanal);
      // This channel is closed or holds nothing, so the rest of the excess belongs to peers with
      // their key: it is left as it is.
      if (Courant == FEtats.end() || Courant->second->OctetsRetenus == 0) return;
      Ferme = ACanal;
    }
    FAbonne->TraiterTrace(Format(RS_CorpsIncompletsTropVolumineux.Chaine(),
                                 {Ferme, FOctetsCorpsIncomplets, FLimites.TailleMaxCorpsIncomplets}));
    // Takes the channel's room off the total, so each turn lowers it and the loop ends.
    FermerCanal(Ferme, true);
  }
}

// Sends one body on an open channel. AComptee must be true exactly when the send was counted under
// the lock beforehand, because TerminerEcriture will take one off the count.
void TSequenceurCommunication::DemanderEnvoiDonnees(THandleCanal ACanal, TBytes ADonnees, Integer AIdEchange,
                                                    bool AComptee) {
  // The rest of a direct write cut short goes first. A channel that is not open is not written directly
  // either: a counted send that finds it so has no count to give back.
  EcrireReste(ACanal);
  if (FFinalise) {
    SignalerEnvoiInterrompu(*FAbonne, ACanal, AIdEchange);
    return;
  }
  IVoieOctets* const Voie = EstOuvert(ACanal) ? FPointDAttache->Voie(ACanal) : nullptr;
  // A handle may be in FCanaux without a state while its opening is still under way; it cannot be
  // written to yet.
  if (!Voie || !FEtats.contains(ACanal)) {
    SignalerErreur(ACanal, RS_CanalFermeInaccessible.Chaine(), TypeGraviteErreurCommunication::gecPonctuelle, false);
    return;
  }
  TParamWriteFile* const Param = AjouterParamOperation(
      std::make_unique<TParamWriteFile>(*this, ACanal, std::move(ADonnees), AIdEchange, FEncapsulerMessages, AComptee));
  // The pointers come from the operation, which now owns the bytes; the parameter has been moved
  // from.
  Voie->Ecrire(Param->Entete(), Param->TailleEntete(), Param->Donnees().constData(),
               std::size_t(Param->Donnees().size()), Completion(Param));
}

void TSequenceurCommunication::TerminerEcriture(TParamWriteFile& AParam, Integer ACode) {
  // Done on failure as well, otherwise the channel's direct writes would stay held back.
  if (AParam.Comptee()) DecompterEcriture(AParam.Canal());
  if (ACode != 0) {
    // A write that ends after its channel has closed is reported without closing again, which
    // would only add a second error. EBADF does not close either.
    SignalerErreur(AParam.Canal(), MessageErreurSysteme(RS_ErreurEcriture, ACode), GraviteCode(ACode),
                   ACode != EBADF && EstOuvert(AParam.Canal()));
    return;
  }
  if (AParam.IdEchange() != 0) FAbonne->TraiterEnvoiDonnees(AParam.Canal(), AParam.IdEchange());
}

// Closes a channel and undoes what its opening counted. Without AForcer, a write under way leaves
// the channel open and the call has no effect. A handle that is not open is reported as an error.
void TSequenceurCommunication::FermerCanal(THandleCanal ACanal, bool AForcer) {
  if (!AForcer) {
    bool EcritureEnCours = false;
    PourChaqueOperation([&](TParamOperationOverlapped& AParam) {
      const auto* const Param = static_cast<TParamCommunication*>(&AParam);
      EcritureEnCours |= !AParam.OperationAnnulee() && Param->Canal() == ACanal && Param->EmpecheFermetureCanal();
    });
    if (EcritureEnCours) return;
  }
  const auto LCanal = std::find(FCanaux.begin(), FCanaux.end(), ACanal);
  if (LCanal == FCanaux.end()) {
    SignalerErreur(ACanal, RS_CanalFermeInaccessible.Chaine(), TypeGraviteErreurCommunication::gecPonctuelle, false);
    return;
  }
  // Removed before the subscriber is told, so that a call it makes meanwhile on this channel finds
  // it closed and does not close it twice.
  FCanaux.erase(LCanal);
  // Must come before the disconnection: another thread could otherwise write to a descriptor that
  // is already closed and perhaps reused.
  RetirerEcritureDirecte(ACanal);
  FAbonne->TraiterFermetureCanal(ACanal);
  PourChaqueOperation([&](TParamOperationOverlapped& AParam) {
    if (static_cast<TParamCommunication&>(AParam).Canal() == ACanal) AParam.Annuler();
  });
  if (const auto LEtat = FEtats.find(ACanal); LEtat != FEtats.end()) {
    FOctetsCorpsIncomplets -= LEtat->second->OctetsRetenus;
    // For a channel that has its key or was not tracked, the rank is 0 and nothing is erased.
    FCanauxSansCle.erase(LEtat->second->RangSansCle);
    if (!LEtat->second->Adresse.isEmpty()) {
      const auto LAdresse = FCanauxParAdresse.find(LEtat->second->Adresse);
      // An address whose last channel closes leaves the map, which therefore does not grow with
      // each address ever seen.
      if (LAdresse != FCanauxParAdresse.end() && --LAdresse->second <= 0) FCanauxParAdresse.erase(LAdresse);
    }
    FEtats.erase(LEtat);
  }
  const Integer Code = FPointDAttache->DeconnecterCanal(ACanal);
  if (Code != 0)
    SignalerErreur(ACanal, MessageErreurSysteme(RS_ErreurDeconnexion, Code),
                   TypeGraviteErreurCommunication::gecPonctuelle, false);
  // Comes last, once the attach point has really let the channel go and has room again.
  ReprendreOuverturesSansPlace();
}

void TSequenceurCommunication::DemanderFermetureCanal(THandleCanal ACanal, const String& ARaison,
                                                      TypeGraviteErreurCommunication AGravite) {
  if (!FFinalise) SignalerErreur(ACanal, ARaison, AGravite, true);
}

// Drops the openings put off, so that none starts again, then closes the channels. Without
// AForcerFermeture, those with a write under way stay open.
void TSequenceurCommunication::DemanderArret(bool AForcerFermeture) {
  if (FReprise) {
    FReprise->Abandonner();
    FReprise = nullptr;
    FOuverturesReportees = 0;
  }
  FOuverturesSansPlace = 0;
  // A copy, because FermerCanal erases from FCanaux during the loop.
  const std::vector<THandleCanal> Canaux = FCanaux;
  for (auto LCanal = Canaux.rbegin(); LCanal != Canaux.rend(); ++LCanal)
    FermerCanal(*LCanal, AForcerFermeture);
}

// Lifts the restrictions on a peer without a key: it can no longer be closed to make room, nor for
// its silence. A second call finds AttendLogin false and stops there.
void TSequenceurCommunication::SignalerCleCanal(THandleCanal ACanal) {
  const auto LEtat = FEtats.find(ACanal);
  if (LEtat == FEtats.end()) return;
  TEtatCanal& Etat = *LEtat->second;
  Etat.AvecCle = true;
  FCanauxSansCle.erase(std::exchange(Etat.RangSansCle, 0));
  Etat.MinuterieSilence.cancel();
  if (!Etat.AttendLogin) return;
  Etat.AttendLogin = false;
  Etat.MinuterieLogin.cancel();
  Etat.Reassembleur.SetTailleMaxCorps(FLimites.Protocole.TailleMaxCorps);
}

// Tries to write a short answer from the calling thread, sparing a passage through the
// communication thread. On edAPoster the caller posts an uncounted send, on edAPosterComptee a
// counted one; edReste means that the thread must send the end with EcrireReste. The lock is held
// throughout, so the socket cannot close meanwhile.
TSequenceurCommunication::TypeEcritureDirecte TSequenceurCommunication::EcrireDirectement(THandleCanal ACanal,
                                                                                          const TBytes& ADonnees,
                                                                                          Integer AIdEchange) {
  const std::lock_guard Verrou(FVerrouDirectes);
  const auto LEntree = FEcrituresDirectes.find(ACanal);
  if (LEntree == FEcrituresDirectes.end() || LEntree->second.Refusee || FEcrituresDirectesRefusees)
    return TypeEcritureDirecte::edAPoster;
  TEcritureDirecte& Entree = LEntree->second;
  // Reset by each attempt, even one that ends up posted. Only a send that follows exactly one
  // reception may be written directly.
  const Integer Receptions = std::exchange(Entree.ReceptionsDepuisEnvoi, 0);
  // Behind a write of the thread, the bytes would overtake it.
  if (AIdEchange != 0 || ADonnees.size() > TailleMaxEcritureDirecte || Entree.EcrituresThread > 0 || Receptions != 1) {
    // Holds later direct writes back until the thread has finished this one, which keeps the bytes
    // in order.
    ++Entree.EcrituresThread;
    return TypeEcritureDirecte::edAPosterComptee;
  }
  std::array<char, TailleEnteteFlux> Entete{};
  EcrireEnteteFlux(static_cast<Integer>(ADonnees.size()), Entete.data());
  std::array<iovec, 2> Tampons{
      {{Entete.data(), Entete.size()}, {const_cast<char*>(ADonnees.constData()), std::size_t(ADonnees.size())}}};
  msghdr Message{};
  Message.msg_iov = Tampons.data();
  Message.msg_iovlen = Tampons.size();
  // MSG_DONTWAIT keeps a full socket from blocking the caller under the lock, and MSG_NOSIGNAL
  // turns the SIGPIPE of a closed peer into an error code.
  const ssize_t Ecrits = ::sendmsg(Entree.Descripteur, &Message, MSG_DONTWAIT | MSG_NOSIGNAL);
  if (Ecrits == ssize_t(TailleEnteteFlux + ADonnees.size())) return TypeEcritureDirecte::edEcrite;
  ++Entree.EcrituresThread;
  // Nothing went out (a full socket, or a failure that the thread's own write will meet and report).
  if (Ecrits <= 0) return TypeEcritureDirecte::edAPosterComptee;
  // If 600 bytes out of 1000, header included, went out, the last 400 are kept. They cannot be
  // replaced by another rest, because the count just raised bars further direct writes.
  Entree.Reste = (TBytes(Entete.data(), TailleEnteteFlux) + ADonnees).sliced(qsizetype(Ecrits));
  return TypeEcritureDirecte::edReste;
}

// Counts a send that goes to the thread without a direct attempt, so that a later direct write
// does not overtake it. The caller must post it as counted.
TSequenceurCommunication::TypeEcritureDirecte TSequenceurCommunication::CompterEcritureThread(THandleCanal ACanal) {
  const std::lock_guard Verrou(FVerrouDirectes);
  const auto LEntree = FEcrituresDirectes.find(ACanal);
  if (LEntree == FEcrituresDirectes.end() || LEntree->second.Refusee || FEcrituresDirectesRefusees)
    return TypeEcritureDirecte::edAPoster;
  LEntree->second.ReceptionsDepuisEnvoi = 0;
  ++LEntree->second.EcrituresThread;
  return TypeEcritureDirecte::edAPosterComptee;
}

// CanalAucun refuses direct writes on all channels, including those opened later. Counts already
// taken stay, and are still given back as the writes end.
void TSequenceurCommunication::RefuserEcrituresDirectes(THandleCanal ACanal) {
  const std::lock_guard Verrou(FVerrouDirectes);
  if (ACanal == CanalAucun) {
    FEcrituresDirectesRefusees = true;
  } else if (const auto LEntree = FEcrituresDirectes.find(ACanal); LEntree != FEcrituresDirectes.end()) {
    LEntree->second.Refusee = true;
  }
}

void TSequenceurCommunication::EcrireReste(THandleCanal ACanal) {
  TBytes Reste;
  {
    const std::lock_guard Verrou(FVerrouDirectes);
    const auto LEntree = FEcrituresDirectes.find(ACanal);
    if (LEntree == FEcrituresDirectes.end() || LEntree->second.Reste.isEmpty()) return;
    // Taken out under the lock and written after it is released; emptying it keeps the same bytes
    // from going out twice.
    Reste = std::exchange(LEntree->second.Reste, {});
  }
  // A channel written directly is open: its path is there.
  IVoieOctets* const Voie = FPointDAttache->Voie(ACanal);
  // No header is added, since the rest continues a message whose header was already part of it.
  // The write is counted, which gives back the count that EcrireDirectement took.
  TParamWriteFile* const Param =
      AjouterParamOperation(std::make_unique<TParamWriteFile>(*this, ACanal, std::move(Reste), 0, false, true));
  Voie->Ecrire(Param->Entete(), 0, Param->Donnees().constData(), std::size_t(Param->Donnees().size()),
               Completion(Param));
}

void TSequenceurCommunication::InscrireEcritureDirecte(THandleCanal ACanal) {
  const int Descripteur = FPointDAttache->Voie(ACanal)->DescripteurEcritureDirecte();
  // Without an entry, EcrireDirectement answers edAPoster and the bytes go through the path.
  if (Descripteur < 0) return;
  const std::lock_guard Verrou(FVerrouDirectes);
  FEcrituresDirectes[ACanal].Descripteur = Descripteur;
}

void TSequenceurCommunication::RetirerEcritureDirecte(THandleCanal ACanal) {
  // Under the lock, so that no direct write is under way when the socket closes; a rest goes with the channel.
  const std::lock_guard Verrou(FVerrouDirectes);
  FEcrituresDirectes.erase(ACanal);
}

// Stops at 2, because only none, one, or more than one matters to EcrireDirectement.
void TSequenceurCommunication::NoterReception(THandleCanal ACanal) {
  const std::lock_guard Verrou(FVerrouDirectes);
  if (const auto LEntree = FEcrituresDirectes.find(ACanal); LEntree != FEcrituresDirectes.end())
    LEntree->second.ReceptionsDepuisEnvoi = std::min(LEntree->second.ReceptionsDepuisEnvoi + 1, 2);
}

// The entry may be missing when the channel closed before its write ended; its count went with it.
void TSequenceurCommunication::DecompterEcriture(THandleCanal ACanal) {
  const std::lock_guard Verrou(FVerrouDirectes);
  if (const auto LEntree = FEcrituresDirectes.find(ACanal); LEntree != FEcrituresDirectes.end())
    --LEntree->second.EcrituresThread;
}
