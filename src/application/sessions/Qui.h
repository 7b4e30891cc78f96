#pragma once
// Who the user of a session is. The session that receives a who-object owns and frees it.

#include "noyau/modele/ObjetInterfacable.h"
#include "securite/identifiants/Type_LoginOffusque.h"
#include "securite/identifiants/Type_MotDePasseOffusque.h"

// No user: no who-instantiator accepts it, no filler fills it.
inline constexpr Cardinal IdentUtilisateurAucun = 4294967295u;
inline constexpr Cardinal IdentUtilisateurAdminAnonyme = 4294967294u;

class TQui : public TObjetInterfacable {
  NORVIK_CLASSE(TQui, TObjetInterfacable);

  virtual Cardinal GetIdentUtilisateur() = 0;
  virtual Cardinal GetIdentAnnexe() = 0;
  virtual Byte GetGenreIndividuGUC() = 0;
  // Told when the session is frozen and when it is valid again.
  virtual void SurChangementValiditeSession() {}
  // Form 3: the connected-users lines; form 5: the session journal.
  virtual String GetLibelle(Integer AForme) = 0;
  virtual TypeLoginOffusque GetLogin() = 0;
  virtual TypeMotDePasseOffusque GetMotDePasse() = 0;
  virtual String GetTexteAnnexe() { return {}; }
  virtual Cardinal GetValeurAnnexe() { return 0; }

protected:
  TQui() : TObjetInterfacable(false) {}
  ~TQui() override = default;
};

// A server administrator: "Admin" in every form, no login or password of its own.
class TQuiAdminServeur final : public TQui {
  NORVIK_CLASSE(TQuiAdminServeur, TQui);

  explicit TQuiAdminServeur(Cardinal AIdentUtilisateur) : FIdentUtilisateur(AIdentUtilisateur) {}

  Cardinal GetIdentUtilisateur() override { return FIdentUtilisateur; }
  Cardinal GetIdentAnnexe() override { return 0; }
  Byte GetGenreIndividuGUC() override { return 255; }
  String GetLibelle(Integer) override { return u"Admin"_s; }
  TypeLoginOffusque GetLogin() override { return TypeLoginOffusque::Create({}); }
  TypeMotDePasseOffusque GetMotDePasse() override { return TypeMotDePasseOffusque::Create({}); }

private:
  ~TQuiAdminServeur() override = default;

  Cardinal FIdentUtilisateur;
};
