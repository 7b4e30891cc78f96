#pragma once
// An attachment that carries the user's authorisation for the support service to consult a database. Its
// implementation lives outside this program; the request's wizard drives it when an attachment supports it.

#include "objets/assistance/I_PieceJointeCourrierAssistance.h"

struct IPieceJointeInfosAccesBaseClient : IPieceJointeCourrierAssistance {
  static constexpr TGUID IID = TGUID::De("{D5989AFA-46E3-423B-B792-E21B27A1CCE7}");

  virtual void SetNomExpediteur(const String& AValeur) = 0;
  virtual void SetDescription(const String& AValeur) = 0;
  virtual void SetNumTicket(const String& AValeur) = 0;
  // The consultation is revoked after that many days.
  virtual void SetNbJours(Integer AValeur) = 0;
  virtual void AutoriserMoiMeme() = 0;
  virtual void RefuserMoiMeme() = 0;
  virtual void AutoriserAutresPersonnes() = 0;
  virtual void RefuserAutresPersonnes() = 0;
  // Other users were granted: the user must attest having their permission.
  virtual bool AttestationRequise() = 0;

protected:
  ~IPieceJointeInfosAccesBaseClient() = default;
};
