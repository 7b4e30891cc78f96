#pragma once
// How a session manager learns who the user of a new session is (who-instantiators, asked in order of
// registration; the first that accepts makes the who-object) and what the session carries (fillers).

#include "application/sessions/TypesSessionsUtilisateurs.h"
#include "plateforme/Interface.h"

struct ISessionUtilisateur;
class TQui;

struct IInstanciateurQui : IInterface {
  static constexpr TGUID IID = TGUID::De("{0727C338-B8C5-47A7-9479-DD38626040C3}");

  virtual bool Accepte(TypeGenreSessionUtilisateur AGenre, const TypeIdSession& AIdSession, void* AContexte,
                       Byte AIndicateur, Cardinal AIdentUtilisateur) = 0;
  // The caller owns the who-object.
  virtual TQui* CreerQui(TypeGenreSessionUtilisateur AGenre, const TypeIdSession& AIdSession, void* AContexte,
                         Byte AIndicateur, Cardinal AIdentUtilisateur, Integer AParametreCreation) = 0;

protected:
  ~IInstanciateurQui() = default;
};

struct IRemplisseurSessionUtilisateur : IInterface {
  static constexpr TGUID IID = TGUID::De("{FB978C08-984B-40D0-9800-9D06A2F2F4EE}");

  virtual bool EstConcerne(ISessionUtilisateur* ASession) = 0;
  // A filler that applies but is not ready is called again when the session resumes its filling.
  virtual bool EstPret(ISessionUtilisateur* ASession) = 0;
  virtual void Remplir(ISessionUtilisateur* ASession) = 0;

protected:
  ~IRemplisseurSessionUtilisateur() = default;
};
