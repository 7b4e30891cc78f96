/*
 * Declares the calls by which session code reports the steps of a session's life, from creation
 * and filling through freezing and thawing to removal. They return nothing, so the reporting code
 * gets no answer from the journal. Several also carry counts of open and frozen sessions.
 */
#pragma once
// The journal of the life of user sessions. One is shared by every session of the process (the class-level
// tracer of TSessionUtilisateur), set by the session manager that makes one.

#include "application/sessions/TypesSessionsUtilisateurs.h"
#include "plateforme/Interface.h"

// Forward declarations are enough because only pointers are passed; an implementation that reads
// these objects must include their headers.
struct ISessionUtilisateur;
class TQui;

struct ITraceurSessionsUtilisateurs : IInterface {
  static constexpr TGUID IID = TGUID::De("{FA6F8C2F-5FC8-449F-8308-87563947DF04}");

  virtual void TracerCreationSession(ISessionUtilisateur* ASession) = 0;
  virtual void TracerAffectationSessionLocale(const TypeIdSession& AIdSession) = 0;
  virtual void TracerRemplissage(ISessionUtilisateur* ASession, TQui* AQui, Integer ANombreRestants) = 0;
  virtual void TracerEtapeRemplissage(ISessionUtilisateur* ASession, TQui* AQui, Integer ANombreRestants) = 0;
  // Receives the identifier alone, so a tracer cannot read other details of the session from this
  // call.
  virtual void TracerNouvelleSession(const TypeIdSession& AIdSession, Integer AOuvertes, Integer AGelees) = 0;
  virtual void TracerPurge(Integer AOuvertes, Integer AGelees) = 0;
  virtual void TracerSessionInvalide(const TypeIdSession& AIdSession) = 0;
  virtual void TracerSessionRevalidee(ISessionUtilisateur* ASession, bool AJetonChange) = 0;
  virtual void TracerSessionDegelee(const TypeIdSession& AIdSession, Integer AOuvertes, Integer AGelees) = 0;
  virtual void TracerSessionGelee(const TypeIdSession& AIdSession, Integer AOuvertes, Integer AGelees) = 0;
  virtual void TracerSessionOubliee(const TypeIdSession& AIdSession, Integer AOuvertes, Integer AGelees) = 0;
  virtual void TracerSuppressionSession(const TypeIdSession& AIdSession) = 0;
  virtual void TracerChangementSessionCourante(ISessionUtilisateur* APrecedente, ISessionUtilisateur* ANouvelle,
                                               Integer ANiveau) = 0;
  virtual void TracerSessionInvalideUtilisee(const TypeIdSession& AIdSession) = 0;

protected:
  // Protected, so outside code cannot delete a tracer through this interface; its lifetime follows
  // the references held on it.
  ~ITraceurSessionsUtilisateurs() = default;
};
