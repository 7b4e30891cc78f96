#pragma once
// An in-memory channel between two interlocutors of the process, standing for a socket and its
// intermediaries: what an interlocutor hands to its end travels as bytes into the other end's queue, and
// Servir hands each end's queue to its interlocutor in order, on the calling thread, as the communication
// service does at idle time on the main thread. An interruption (0x40) is handed back to its own side after
// what is queued, as a channel intermediary does. Opening declares each side's routes; closing an end
// withdraws the routes through it on its side only.

#include "communication/interlocuteur/Interlocuteur.h"
#include "communication/invocation/InvocateurInterlocuteur.h"
#include "objets/serialisation/BinaryFormatter.h"
#include "plateforme/Encodage.h"
#include "plateforme/Flux.h"
#include "plateforme/Possession.h"

#include <boost/json.hpp>

#include <deque>

class TExtremiteCanalMemoire final : public TImplemente<TObjetInterfacable, IIntermediaireCommunication> {
  NORVIK_CLASSE(TExtremiteCanalMemoire, TObjetInterfacable);

  explicit TExtremiteCanalMemoire(const IRef<TInterlocuteur>& AInterlocuteur)
      : TImplemente(true), FInterlocuteur(AInterlocuteur) {
    auto* const Json = new boost::json::object();
    (*Json)["canal"] = "memoire";
    FInfoProtection = TRefJsonObject::Creer(Json, true);
  }

  IRef<IRefJsonObject> GetInfoProtection() override { return FInfoProtection; }
  void Transmettre(const IRef<IIntermediaire>&, const TGUID& AIdSource, const TGUID& AIdDestination, Integer ANumero,
                   Integer AAutorisations, const TBytes& ACharge) override {
    if (!Ouvert || !FPair) throw Exception(RS_CanalFerme);
    if (AAutorisations & CMessageRenvoiSource) {
      FBoite.push_back(Trame(AIdDestination, AIdSource, ANumero, AAutorisations & ~CMessageRenvoiSource, ACharge));
      return;
    }
    Envoyes << AAutorisations;
    if (!FPair->Perdre) FPair->FBoite.push_back(Trame(AIdSource, AIdDestination, ANumero, AAutorisations, ACharge));
  }
  void DefinirSecretCanal(const TBytes& ASecret) override { Secret = ASecret; }
  void FermerCanal() override { Fermer(); }

  void Relier(TExtremiteCanalMemoire& APair) { FPair = &APair; }
  // Whether anything was handed over.
  bool Servir() {
    if (FBoite.empty() || Muet) return false;
    while (!FBoite.empty() && !Muet) {
      const TBytes Octets = FBoite.front();
      FBoite.pop_front();
      TBytesStream Flux(Octets);
      const TPossede Formateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &Flux, false));
      const TGUID Source = Formateur->LireGUID();
      const TGUID Destination = Formateur->LireGUID();
      const Integer Numero = Formateur->LireInteger();
      const Integer Autorisations = Formateur->LireInteger();
      const TBytes Charge = Formateur->LireOctets();
      if (Ouvert) FInterlocuteur->Transmettre(this, Source, Destination, Numero, Autorisations, Charge);
    }
    return true;
  }
  // The routes through this end leave its interlocutor.
  void Fermer() {
    if (!Ouvert) return;
    Ouvert = false;
    FBoite.clear();
    FInterlocuteur->RetirerConnectes(FInterlocuteur->ListerConnectes(nullptr, false), this);
  }
  TInterlocuteur& Interlocuteur() { return *FInterlocuteur; }

  bool Ouvert = true;
  // What the other end sends here is lost.
  bool Perdre = false;
  // What arrives waits until this is false.
  bool Muet = false;
  QList<Integer> Envoyes;
  TBytes Secret;

private:
  static TBytes Trame(const TGUID& ASource, const TGUID& ADestination, Integer ANumero, Integer AAutorisations,
                      const TBytes& ACharge) {
    TBytesStream Flux;
    {
      const TPossede Formateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &Flux, false));
      Formateur->EcrireGUID(ASource);
      Formateur->EcrireGUID(ADestination);
      Formateur->EcrireInteger(ANumero);
      Formateur->EcrireInteger(AAutorisations);
      Formateur->EcrireOctets(ACharge);
    }
    return Flux.Bytes();
  }

  IRef<TInterlocuteur> FInterlocuteur;
  IRef<IRefJsonObject> FInfoProtection;
  TExtremiteCanalMemoire* FPair = nullptr;
  std::deque<TBytes> FBoite;
};

class TCanalMemoire final {
public:
  TCanalMemoire(const IRef<TInterlocuteur>& AA, const IRef<TInterlocuteur>& AB)
      : A(Creer<TExtremiteCanalMemoire>(AA)), B(Creer<TExtremiteCanalMemoire>(AB)) {
    A->Relier(*B);
    B->Relier(*A);
  }
  ~TCanalMemoire() {
    A->Fermer();
    B->Fermer();
  }
  // Each side declares its routes to the other, as at the opening of a channel.
  void Ouvrir() {
    A->Interlocuteur().DeclarerConnectes(A);
    B->Interlocuteur().DeclarerConnectes(B);
  }
  // Until nothing is left to hand over.
  void Servir() {
    while (A->Servir() || B->Servir()) {
    }
  }

  IRef<TExtremiteCanalMemoire> A;
  IRef<TExtremiteCanalMemoire> B;
};

// The connection of an interlocutor: its invokers wait through AAttente.
class TConnecteurMemoire final : public TImplemente<TObjetInterfacable, IConnecteurInterlocuteur> {
  NORVIK_CLASSE(TConnecteurMemoire, TObjetInterfacable);

  TConnecteurMemoire(Cardinal ATypeDeClient, IAttente* AAttente,
                     const IRef<IGestionAttenteMaxInterlocuteur>& AGestion = nullptr)
      : TImplemente(true),
        FFabrique(Creer<TFabriqueInvocateursInterlocuteurs>(ATypeDeClient, IRef<IAttente>(AAttente), AGestion)) {}

  bool EstActif() override { return Actif; }
  void Activer(bool AActif) override { Actif = AActif; }
  IRef<IFabriqueInvocateursInterlocuteurs> GetFabriqueInvocateurs() override { return FFabrique; }

  bool Actif = true;

private:
  IRef<IFabriqueInvocateursInterlocuteurs> FFabrique;
};
