#pragma once
// The two ends of a remote call, without transport. A call frame is the array of the addresses of the
// values of one call, in the order of the method's parameter descriptions (the result first when there is
// one), each value of the C++ type its serialiser handles. The client side turns a frame into the request's bytes and the reply's bytes back
// into the frame; the server side reads a request into containers, has the call made on a frame of their
// addresses and writes the reply. Request: the in-values in parameter order; reply: the out-values from
// the last parameter to the first, the result last.

#include "objets/invocation/InfoServiceInvocable.h"

#include <functional>
#include <span>
#include <vector>

inline constexpr TChaineRessource RS_MethodeNonServie{
    u"Service %s : la méthode numéro %d n'est pas invocable à distance (les méthodes de IInterface ne le sont pas)",
    u"RS_MethodeNonServie"};
inline constexpr TChaineRessource RS_OctetsEnTrop{
    u"Service %s, méthode %s : %d octets inattendus après les valeurs du message", u"RS_OctetsEnTrop"};

using TTrameAppel = std::span<void* const>;

// One call on the client side: containers made and in-values copied at creation, released at the end.
class TAppelClient {
public:
  TAppelClient(const TInfoMethodeServiceInvocable& AMethode, TTrameAppel ATrame);
  TAppelClient(const TAppelClient&) = delete;
  TAppelClient& operator=(const TAppelClient&) = delete;
  ~TAppelClient();

  TBytes Requete(const IRef<IContexteSerialisation>& AContexte, TypeClasseFormatSerialisation AFormat);
  // Out-values read into the containers, then copied into the frame.
  void LireReponse(const TBytes& AReponse, const IRef<IContexteSerialisation>& AContexte,
                   TypeClasseFormatSerialisation AFormat);

private:
  const TInfoMethodeServiceInvocable& FMethode;
  TTrameAppel FTrame;
  std::vector<TConteneurParametre*> FConteneurs;
};

// Makes the call of a method on a frame of container addresses.
using TInvocation = std::function<void(TTrameAppel ATrame)>;

// The reply to ARequete for method ANumero of ADescription (3 and above, checked), the call being made by
// AInvoquer. Every container is released, objects read included, also when the call fails.
TBytes ServirAppel(IInfoServiceInvocable& ADescription, Integer ANumero, const TBytes& ARequete,
                   const TInvocation& AInvoquer, const IRef<IContexteSerialisation>& AContexte,
                   TypeClasseFormatSerialisation AFormat);
