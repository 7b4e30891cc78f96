#pragma once
// The holder of the current session of a session manager. Blocked, it refuses to give its current session
// ("Impossible d'utiliser cette session"). A holder made with a parent unblocks the parent when it goes while
// its current session is a user session.

#include "application/sessions/I_SessionUtilisateur.h"
#include "noyau/modele/ObjetInterfacable.h"

inline constexpr TChaineRessource GestionSessionCourante_RS_SessionInutilisable{
    u"Impossible d'utiliser cette session", u"GestionSessionCourante_RS_SessionInutilisable"};

struct IFournisseurIdSessionCourante : IInterface {
  static constexpr TGUID IID = TGUID::De("{0EE6CD42-D6DE-4AEA-AEA9-919C9EDEFAC8}");

  // All zero when there is no current session.
  virtual TypeIdSession GetIdSessionCourante() = 0;

protected:
  ~IFournisseurIdSessionCourante() = default;
};

struct IAccesseurLectureSessionCourante : IInterface {
  static constexpr TGUID IID = TGUID::De("{7709DBD2-3D9A-46E2-AEDB-C080106D0DA7}");

  // May be nil; raises while the holder is blocked.
  virtual IRef<ISessionUtilisateur> GetSessionCourante() = 0;

protected:
  ~IAccesseurLectureSessionCourante() = default;
};

struct IGestionSessionCourante : IAccesseurLectureSessionCourante {
  static constexpr TGUID IID = TGUID::De("{212ED293-A281-4E8F-B336-3F102D3BCBAE}");

  virtual void SetSessionCourante(const IRef<ISessionUtilisateur>& ASession) = 0;
  virtual void Bloquer() = 0;
  virtual void Debloquer() = 0;

protected:
  ~IGestionSessionCourante() = default;
};

class TGestionSessionCourante final
    : public TImplemente<TObjetInterfacable, IFournisseurIdSessionCourante, IGestionSessionCourante> {
  NORVIK_CLASSE(TGestionSessionCourante, TObjetInterfacable);

  explicit TGestionSessionCourante(const IRef<IGestionSessionCourante>& AParent = nullptr)
      : TImplemente(true), FParent(AParent) {}

  TypeIdSession GetIdSessionCourante() override;
  IRef<ISessionUtilisateur> GetSessionCourante() override;
  void SetSessionCourante(const IRef<ISessionUtilisateur>& ASession) override { FSessionCourante = ASession; }
  void Bloquer() override { FBloquee = true; }
  void Debloquer() override { FBloquee = false; }

protected:
  // IAccesseurLectureSessionCourante is the one of IGestionSessionCourante.
  bool GetInterfaceVirtuel(const TGUID& AIID, void** AObjet) override;

private:
  ~TGestionSessionCourante() override;

  IRef<ISessionUtilisateur> FSessionCourante;
  bool FBloquee = false;
  IRef<IGestionSessionCourante> FParent;
};
