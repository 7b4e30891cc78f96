#pragma once
// An attach point: what opens, describes and closes the channels of one transport for the sequencer of a
// communication service. Every operation but the lock and AvecVerificationInactivite runs on the
// communication thread; error codes are errno values, 0 for success.

#include "communication/transport/I_AbonneCommunication.h"

#include <cerrno>
#include <cstddef>
#include <functional>

namespace boost::asio {
class io_context;
}

// The opening is under way: its end comes later through the given handler.
inline constexpr Integer CodeOperationEnCours = EINPROGRESS;
// A message-mode read found a message longer than its buffer: nothing was read, the count is the message's
// length.
inline constexpr Integer CodeMessageTropLong = EMSGSIZE;

// The byte path of one open channel. A client socket's can be wrapped (a TLS context over the connected
// socket) before the sequencer uses it. Handlers run on the thread of the channel's io_context.
class IVoieOctets {
public:
  using TFin = std::function<void(Integer ACode, std::size_t ANombre)>;

  virtual ~IVoieOctets() = default;
  // Reads at most ATaille bytes into ATampon; code 0 with 0 bytes when the peer closed. In message mode one
  // read gives one whole message, or CodeMessageTropLong.
  virtual void Lire(char* ATampon, std::size_t ATaille, TFin AFin) = 0;
  // Writes all the bytes of AEntete (ATailleEntete may be 0) then of AOctets, in one gathered write: a body
  // and its stream header go out without being copied together. Both stay valid until AFin, whose count is
  // of both; writes started one after another go out in order, one after the other.
  virtual void Ecrire(const char* AEntete, std::size_t ATailleEntete, const char* AOctets, std::size_t ATaille,
                      TFin AFin) = 0;
  // The pending reads and writes end with ECANCELED.
  virtual void Annuler() = 0;
  // Closes the channel; the error of the close, or 0.
  virtual Integer Fermer() = 0;
  // The connected socket, for the attach point's checks.
  virtual int Descripteur() const = 0;
  // The socket that another thread may write whole messages to itself, without blocking, while the path has
  // no write under way and cannot close; -1 when every byte must go through Ecrire (a TLS layer over it).
  virtual int DescripteurEcritureDirecte() const { return -1; }
};

struct IPointDAttacheCanauxCommunication : IInterface {
  static constexpr TGUID IID = TGUID::De("{6633BA11-4591-4C5F-B57F-59551E666192}");

  // True while a sequencer owns the attach point (any thread that holds the service).
  virtual bool GetVerrouille() = 0;
  virtual void SetVerrouille(bool AVerrouille) = 0;
  // The service must check its channels' inactivity and keep its waits waking.
  virtual bool AvecVerificationInactivite() = 0;
  // A client gives one channel per Initialiser: its communication is active once that channel is open, so
  // that a failed connection fails the activation. A listener is active once it listens.
  virtual bool EstClient() = 0;
  // Binds the attach point to the communication thread's context; a listener starts listening.
  virtual Integer Initialiser(boost::asio::io_context& AContexte) = 0;
  // Undoes Initialiser once every channel is disconnected.
  virtual Integer Finaliser() = 0;
  // Starts accepting or connecting one channel: 0 when it is open already, CodeOperationEnCours when AFin
  // will tell (on the context's thread, with the opening's code), another code on failure. ACanal gets the
  // new channel's handle, or stays CanalAucun when no channel is made.
  virtual Integer OuvrirCanal(THandleCanal& ACanal, std::function<void(Integer ACode)> AFin) = 0;
  // A listener has a client waiting to be accepted: an accept that lacks a descriptor has someone to make
  // room for.
  virtual bool ClientEnAttente() = 0;
  // Called once an opening has ended well: false refuses the channel (a peer of another account);
  // otherwise ADescription is the channel's JSON description.
  virtual bool DecrireCanal(THandleCanal ACanal, String& ADescription) = 0;
  // The byte path of an open channel; nullptr for a handle unknown to the attach point.
  virtual IVoieOctets* Voie(THandleCanal ACanal) = 0;
  // Closes the channel and forgets its handle; 0 for an unknown handle.
  virtual Integer DeconnecterCanal(THandleCanal ACanal) = 0;
  // Every read gives a whole message: no stream header.
  virtual bool EstModeMessage() = 0;
  virtual void CompleterMessageErreur(String& AMessage, Integer ACode) = 0;
  // A read or write failure with this code is fatal to the channel's peer relation.
  virtual bool EstErreurGrave(Integer ACode) = 0;

protected:
  ~IPointDAttacheCanauxCommunication() = default;
};
