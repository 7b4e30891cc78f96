/*
 * Gives out the current session and its identifier; blocking refuses the session but leaves the
 * identifier readable.
 */
#include "application/sessions/GestionSessionCourante.h"

TGestionSessionCourante::~TGestionSessionCourante() {
  if (FParent && FSessionCourante && FSessionCourante->GetIdSession() != TypeIdSession()) FParent->Debloquer();
}

TypeIdSession TGestionSessionCourante::GetIdSessionCourante() {
  return FSessionCourante ? FSessionCourante->GetIdSession() : TypeIdSession();
}

IRef<ISessionUtilisateur> TGestionSessionCourante::GetSessionCourante() {
  if (FBloquee) throw Exception(GestionSessionCourante_RS_SessionInutilisable);
  return FSessionCourante;
}

bool TGestionSessionCourante::GetInterfaceVirtuel(const TGUID& AIID, void** AObjet) {
  // This GUID belongs to the base of IGestionSessionCourante, so it is answered here and the
  // others go to TImplemente.
  if (AIID != IAccesseurLectureSessionCourante::IID) return TImplemente::GetInterfaceVirtuel(AIID, AObjet);
  *AObjet = static_cast<IAccesseurLectureSessionCourante*>(static_cast<IGestionSessionCourante*>(this));
  // The caller receives its own counted reference.
  _AddRef();
  return true;
}
