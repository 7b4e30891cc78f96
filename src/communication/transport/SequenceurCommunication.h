#pragma once
// The operations on the channels of one attach point, on its communication thread: openings kept pending
// so that channels are accepted or connected, a read always under way on each open channel, bodies
// reassembled behind the stream header, writes, closings; every event goes to one subscriber (the proxy
// of the service, which only posts it to the service's queue). A small body may instead be written by the
// sending thread itself, straight to the socket (EcrireDirectement, any thread).

#include "communication/protocole/ProtocoleCommunication.h"
#include "communication/transport/I_PointDAttacheCanauxCommunication.h"
#include "communication/transport/SequenceurOperationsOverlapped.h"

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

inline constexpr TChaineRessource RS_AccesCanauxMultiThreads{
    u"Impossible d'accéder aux mêmes canaux de communication depuis plusieurs threads.", u"RS_AccesCanauxMultiThreads"};
inline constexpr TChaineRessource RS_CommunicationImpossible{u"Communication impossible (0x%0:.8x) : %1:s",
                                                             u"RS_CommunicationImpossible"};
inline constexpr TChaineRessource RS_ErreurConnexion{u"Erreur de connexion (0x%0:.8x) : %1:s", u"RS_ErreurConnexion"};
inline constexpr TChaineRessource RS_NombreOctetsRecusIncorrect{u"Le nombre d'octets reçus n'est pas correct.",
                                                                u"RS_NombreOctetsRecusIncorrect"};
inline constexpr TChaineRessource RS_ErreurLecture{u"Erreur de lecture (ReadFile, 0x%0:.8x) : %1:s",
                                                   u"RS_ErreurLecture"};
inline constexpr TChaineRessource RS_ErreurEcriture{u"Erreur d'écriture (WriteFile, 0x%0:.8x) : %1:s",
                                                    u"RS_ErreurEcriture"};
inline constexpr TChaineRessource RS_CanalFermeInaccessible{u"Impossible d'accéder à un canal de communication fermé.",
                                                            u"RS_CanalFermeInaccessible"};
inline constexpr TChaineRessource RS_ErreurDeconnexion{u"Erreur de déconnexion (0x%0:.8x) : %1:s",
                                                       u"RS_ErreurDeconnexion"};
inline constexpr TChaineRessource RS_CommunicationInterrompue{u"La communication a dû être interrompue.",
                                                              u"RS_CommunicationInterrompue"};
inline constexpr TChaineRessource RS_FinCommunicationIncorrecte{
    u"La communication ne s'est pas terminée correctement (0x%0:.8x) : %1:s", u"RS_FinCommunicationIncorrecte"};
inline constexpr TChaineRessource RS_AcceptationReportee{
    u"Aucun canal ne peut être accepté pour l'instant (0x%0:.8x) : %1:s ; nouvel essai toutes les %2:s ms.",
    u"RS_AcceptationReportee"};
inline constexpr TChaineRessource RS_CorpsIncompletsTropVolumineux{
    u"Canal %d fermé : les messages en cours de réception retiennent %d octets, au-delà de la limite de %d octets.",
    u"RS_CorpsIncompletsTropVolumineux"};
inline constexpr TChaineRessource RS_LoginNonFait{
    u"Le pair ne s'est pas logué dans le délai imparti (%d ms) : le canal est fermé.", u"RS_LoginNonFait"};
inline constexpr TChaineRessource RS_SilenceSansCle{
    u"Le pair n'a rien envoyé depuis %d ms et son canal n'a pas de clé : le canal est fermé.", u"RS_SilenceSansCle"};
inline constexpr TChaineRessource RS_TropDeCanauxParAdresse{
    u"Connexion de %s refusée : %d canaux sont déjà ouverts depuis cette adresse.", u"RS_TropDeCanauxParAdresse"};
inline constexpr TChaineRessource RS_AdressePleineCanalSansCleFerme{
    u"Canal %d fermé : %s tient déjà %d canaux, sa limite ; son canal sans clé le plus ancien laisse la place au "
    u"nouveau.",
    u"RS_AdressePleineCanalSansCleFerme"};
inline constexpr TChaineRessource RS_TropDeCanauxSansCle{
    u"Canal %d fermé : l'écoute tient déjà %d canaux sans clé, sa limite ; le plus ancien laisse la place au "
    u"nouveau.",
    u"RS_TropDeCanauxSansCle"};
inline constexpr TChaineRessource RS_DescripteursEpuisesCanalSansCleFerme{
    u"Aucun canal ne peut être accepté (0x%0:.8x) : %1:s ; le canal sans clé le plus ancien (%2:s) est fermé pour "
    u"laisser la place.",
    u"RS_DescripteursEpuisesCanalSansCleFerme"};

// A send that never reached its channel: AAbonne learns it when the sender waits for its outcome (an exchange
// number other than 0).
void SignalerEnvoiInterrompu(IAbonneCommunication& AAbonne, THandleCanal ACanal, Integer AIdEchange);

// What a peer may make a channel hold, and for how long it may keep it. A peer accepted from the network
// (by a listener that watches its channels) must log in: until the owner tells that its channel has its key,
// its bodies are capped lower and it has DelaiLoginMax to get there.
struct TypeLimitesLecture {
  TypeLimitesProtocole Protocole;
  // Longest wait, in ms, for the peer's first bytes, and the time a body has to arrive whole from its first
  // byte on, plus what its length takes at DebitMinCorps bytes a second: a peer that stops, or trickles,
  // does not hold the channel for ever. A channel idle between two bodies is not limited here (the
  // inactivity checks of the channels watch it). 0 for no limit.
  Int64 DelaiLectureMax = 180000;
  Int64 DebitMinCorps = 16384;
  // Defaults: those of the library options (OptionsLibrairies.h, reseau).
  Integer TailleMaxCorpsAvantLogin = 1024 * 1024;
  // The bytes held for bodies under way, all channels together: beyond, the newest channel without a key
  // holding some is closed; a channel with its key only when its own bytes went past it.
  Int64 TailleMaxCorpsIncomplets = Int64{512} * 1024 * 1024;
  // In ms; 0 for no limit.
  Int64 DelaiLoginMax = 120000;
  // Such a peer whose channel has no key yet and sends nothing for that long, in ms, is cut: an idle client
  // sends its keep-alive well before. 0 for no limit.
  Int64 DelaiSilenceSansCleMax = 300000;
  // The channels that one source address may hold open on such a listener, beyond which its oldest channel
  // without a key gives way to the new one; 0 for no limit.
  Integer CanauxMaxParAdresse = 64;

  // From the library options; on the main thread.
  static TypeLimitesLecture DepuisOptions();
};

// The channels without a key that a network listener holds at once, from the descriptors that the process may
// open (ALimite, its RLIMIT_NOFILE) and those it holds already (AOuverts): of the rest, a quarter, and at least
// MargeDescripteursSansCle, stays for the channels with their key and the process's own files. At least 1.
inline constexpr Int64 MargeDescripteursSansCle = 16;
Integer CanauxSansCleMax(Int64 ALimite, Int64 AOuverts);

class TSequenceurCommunication final : public TSequenceurOperationsOverlapped {
public:
  static constexpr Integer TailleTamponOuverture = 16384;
  // A listener short of descriptors or memory tries again after this wait, in ms, and traces the shortage
  // at most once in IntervalleTracesManque ms.
  static constexpr Int64 DelaiRepriseOuvertures = 200;
  static constexpr Int64 IntervalleTracesManque = 60000;

  // AAbonne and APointDAttache must outlive the sequencer. Raises RS_AccesCanauxMultiThreads when another
  // sequencer owns the attach point; locks it otherwise.
  TSequenceurCommunication(IPointDAttacheCanauxCommunication* APointDAttache, IAbonneCommunication* AAbonne,
                           bool AEncapsulerMessagesEnModeFlux, const TypeLimitesLecture& ALimites);
  // Unlocks the attach point.
  ~TSequenceurCommunication() override;

  // Around the loop, on the communication thread.
  void Initialiser();
  void Finaliser();

  // The commands of the owner thread. After Finaliser, a send only reports its interruption and the other
  // two do nothing. AComptee: a send that EcrireDirectement counted, which holds the direct writes of its
  // channel back until it ends. The rest of a direct write cut short goes out first.
  void DemanderEnvoiDonnees(THandleCanal ACanal, TBytes ADonnees, Integer AIdEchange, bool AComptee = false);
  void DemanderFermetureCanal(THandleCanal ACanal, const String& ARaison, TypeGraviteErreurCommunication AGravite);
  void DemanderArret(bool AForcerFermeture);
  // The channel has its key: its peer has logged in.
  void SignalerCleCanal(THandleCanal ACanal);

  // What became of a direct write: the whole message went out; part of it went out, and the sender posts
  // EcrireReste to the thread; nothing went out, and the sender posts the send, counted or not.
  enum class TypeEcritureDirecte { edEcrite, edReste, edAPoster, edAPosterComptee };
  // Bodies up to this size may be written directly: a larger one would hold the sender for its copy into
  // the socket, and would seldom fit in it.
  static constexpr qsizetype TailleMaxEcritureDirecte = 65536;
  // Any thread: writes ADonnees behind its stream header straight to the channel's socket, without waking
  // the communication thread, when the channel is an open stream socket with no write of the thread under
  // way or posted, no closing or stop asked, the body small, no report of its end wanted (AIdEchange 0) and
  // one body received since the channel's last send: the send answers it, as in a call made and answered one
  // at a time, whose every wake-up counts. Calls in flight are written by the thread, while the sender goes
  // on, rather than one system call after the other by the sender.
  // The rest of a write cut short stays with the sequencer, ahead of any later write of its channel.
  TypeEcritureDirecte EcrireDirectement(THandleCanal ACanal, const TBytes& ADonnees, Integer AIdEchange);
  // Any thread: the same without a direct write, for a send that the caller posts to the thread.
  TypeEcritureDirecte CompterEcritureThread(THandleCanal ACanal);
  // Any thread: no more direct writes on ACanal, or on any channel for CanalAucun; before its closing or the
  // stop is posted, so that a later send waits behind it as before.
  void RefuserEcrituresDirectes(THandleCanal ACanal);
  // On the communication thread: writes the rest of a direct write cut short, if there is one.
  void EcrireReste(THandleCanal ACanal);

private:
  class TParamCommunication;
  class TParamOuvertureCanal;
  class TParamReadFile;
  class TParamWriteFile;
  class TParamRepriseOuvertures;
  struct TEtatCanal;
  // A channel written directly: its socket, the writes of the thread that hold direct writes back (posted,
  // waiting as a rest or under way), the rest of a direct write cut short, its closing asked, the bodies
  // received since its last send (counted up to 2).
  struct TEcritureDirecte {
    int Descripteur = -1;
    Integer EcrituresThread = 0;
    TBytes Reste;
    bool Refusee = false;
    Integer ReceptionsDepuisEnvoi = 0;
  };

  void SignalerErreur(THandleCanal ACanal, const String& AMessage, TypeGraviteErreurCommunication AGravite,
                      bool AFermer);
  String MessageErreurSysteme(const TChaineRessource& AModele, Integer ACode);
  TypeGraviteErreurCommunication GraviteCode(Integer ACode);
  bool EstOuvert(THandleCanal ACanal) const;

  void DemarrerOuverture();
  void TerminerOuverture(THandleCanal ACanal, Integer ACode);
  // A listener that cannot accept for lack of descriptors or memory forgets the pending channel and opens
  // another one after a wait.
  void ReporterOuverture(THandleCanal ACanal, Integer ACode);
  // The same without a wait: the oldest channel without a key gives its descriptor back first. Once only
  // until a channel is accepted or the wait ends: the other opening, failed by the same shortage, waits.
  void LibererDescripteur(THandleCanal ACanal, Integer ACode);
  void ReprendreOuvertures();
  // A listener that holds all the channels it may refuses the opening: it waits for a channel to close.
  void AttendrePlace(THandleCanal ACanal);
  void ReprendreOuverturesSansPlace();
  // The peer of a channel accepted from the network must log in.
  bool ExigeLogin();
  void DepasserDelaiLogin(THandleCanal ACanal);
  // Counts the channel for its peer's address. When the address holds all the channels it may, one of its
  // channels without a key is closed (CanalSansCleACeder); without one, the opening is refused: false.
  bool CompterAdresse(THandleCanal ACanal, TEtatCanal& AEtat);
  // Enters a new channel of such a listener among those without a key, one of which gives way when the
  // listener holds all it may.
  void CompterSansCle(THandleCanal ACanal, TEtatCanal& AEtat);
  // The channel without a key that gives way, among those of AAdresse (empty: of any address): the oldest that
  // has received no whole body, else the oldest; none when there is no channel without a key there.
  std::optional<THandleCanal> CanalSansCleACeder(const String& AAdresse) const;
  void AttendreSilence(THandleCanal ACanal, std::chrono::milliseconds ADelai);
  void VerifierSilence(THandleCanal ACanal);
  // ATampon: a buffer to read into again, or none.
  void DemarrerLecture(THandleCanal ACanal, Integer ATaille, TBytes ATampon);
  void TerminerLecture(TParamReadFile& AParam, Integer ACode, std::size_t ANombre);
  // True when a whole body was delivered.
  bool RecevoirOctets(THandleCanal ACanal, TEtatCanal& AEtat, const char* AOctets, std::size_t ANombre);
  // The same for a read made straight into the body under way, ACorps, which goes back to the reassembler.
  bool RecevoirCorpsDirect(THandleCanal ACanal, TEtatCanal& AEtat, TBytes&& ACorps, std::size_t ANombre);
  // After a read: the deadline of the body under way and the bytes held for it, which may close channels.
  void SuivreCorpsEnCours(THandleCanal ACanal, TEtatCanal& AEtat, bool ACorpsLivre);
  // ACanal: the channel whose bytes went past the limit.
  void LimiterCorpsIncomplets(THandleCanal ACanal);
  void DepasserDelaiLecture(THandleCanal ACanal, Integer ANumeroLecture);
  void TerminerEcriture(TParamWriteFile& AParam, Integer ACode);
  void FermerCanal(THandleCanal ACanal, bool AForcer);
  // An open stream channel becomes writable directly, and stops being so when it closes.
  void InscrireEcritureDirecte(THandleCanal ACanal);
  void RetirerEcritureDirecte(THandleCanal ACanal);
  // Before a body goes to the subscriber: the answer to it may be written directly.
  void NoterReception(THandleCanal ACanal);
  // The end of a counted write of the thread.
  void DecompterEcriture(THandleCanal ACanal);

  IPointDAttacheCanauxCommunication* FPointDAttache;
  IAbonneCommunication* FAbonne;
  bool FEncapsulerMessages;
  TypeLimitesLecture FLimites;
  // In the order their openings started; a pending opening's handle is there already.
  std::vector<THandleCanal> FCanaux;
  std::unordered_map<THandleCanal, std::unique_ptr<TEtatCanal>> FEtats;
  // The sum of the channels' TEtatCanal::OctetsRetenus.
  Int64 FOctetsCorpsIncomplets = 0;
  // The wait before openings start again, while there is one, and how many.
  TParamRepriseOuvertures* FReprise = nullptr;
  Integer FOuverturesReportees = 0;
  bool FDescripteurLibere = false;
  // The openings that wait for a channel to close.
  Integer FOuverturesSansPlace = 0;
  std::optional<std::chrono::steady_clock::time_point> FDerniereTraceManque;
  // The open channels by peer address, on a listener of the network; refusals, and channels closed to make
  // room, traced at most once each in IntervalleTracesManque ms.
  std::unordered_map<String, Integer> FCanauxParAdresse;
  std::optional<std::chrono::steady_clock::time_point> FDerniereTraceAdresse;
  std::optional<std::chrono::steady_clock::time_point> FDerniereTraceAdresseSansCle;
  // On a listener of the network, read when it starts: the channels without a key that it may hold (0 for
  // other attach points), and those it holds, by rank of acceptance, the oldest first.
  Integer FCanauxSansCleMax = 0;
  std::map<Int64, THandleCanal> FCanauxSansCle;
  Int64 FDernierRangSansCle = 0;
  std::optional<std::chrono::steady_clock::time_point> FDerniereTraceSansCle;
  bool FFinalise = false;
  // The channels written directly, by handle, and the refusal of the stop; guarded by FVerrouDirectes, which
  // also keeps a channel's socket from closing during a direct write. A channel is there only while open.
  std::mutex FVerrouDirectes;
  std::unordered_map<THandleCanal, TEcritureDirecte> FEcrituresDirectes;
  bool FEcrituresDirectesRefusees = false;
};
