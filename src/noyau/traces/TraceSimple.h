#pragma once
// TTraceSimple: a named, levelled trace that opens, appends to and closes its file for every line, so that
// each line is on disk as soon as it is traced. Every trace enters a process-wide list when created and
// leaves it when freed, so that any code reaches a trace by its name (exact, case counts) without holding
// it; the traces still listed at the end of the process are freed then. One thread at a time.
//
// A line is "dd/mm/yyyy hh:nn:ss:zzz : " when dated, the indentation and the message with its secrets
// masked, then CR LF, in UTF-8 without byte-order mark. A line that cannot be written is lost silently.

#include "plateforme/ChaineRessource.h"
#include "plateforme/DateHeure.h"
#include "plateforme/Format.h"
#include "plateforme/Objet.h"

// "dd/mm/yyyy hh:nn:ss:zzz", the stamp of simple traces and journals.
String HorodatageTrace(TDateTime ADate);

inline constexpr TChaineRessource TraceSimple_RS_TraceDesactivee{u"Trace désactivée.",
                                                                 u"TraceSimple_RS_TraceDesactivee"};
inline constexpr TChaineRessource TraceSimple_RS_TraceActivee{u"Trace activée (%d).", u"TraceSimple_RS_TraceActivee"};

class TTraceSimple : public TObject {
  NORVIK_CLASSE(TTraceSimple, TObject);

  // Level 0 (inactive). ATracesDeControle: a line is written when the level changes.
  TTraceSimple(const String& ANomTrace, const String& ANomFichier, bool ATraceDatee, Integer ANbNiveaux,
               bool ATracesDeControle);

  void Activer(Integer ANiveau);
  void Desactiver();
  // Written when the current level is at least ANiveau.
  void Tracer(const String& ATrace, Integer ANiveau);
  void FormatterEtTracer(const String& AFormatTrace, std::initializer_list<TVarRec> AArgs, Integer ANiveau);
  void TracerSi(const String& ATrace, bool ACond, Integer ANiveau);

  // The same on the first listed trace named ANomTrace; nothing when there is none.
  static void Activer(const String& ANomTrace, Integer ANiveau);
  static void Tracer(const String& ANomTrace, const String& ATrace, Integer ANiveau);
  static void FormatterEtTracer(const String& ANomTrace, const String& AFormatTrace,
                                std::initializer_list<TVarRec> AArgs, Integer ANiveau);
  // The first listed trace named ANomTrace, or nullptr.
  static TTraceSimple* Trouver(const String& ANomTrace);

  const String& GetNomTrace() const { return FNomTrace; }
  Integer GetNbNiveaux() const { return FNbNiveaux; }
  Integer GetNiveauActivation() const { return FNiveauActivation; }
  virtual String GetNomFichier() { return FNomFichierTrace; }

protected:
  ~TTraceSimple() override;
  virtual void SurChangementNiveau(Integer AAncienNiveau, Integer ANouveauNiveau);

private:
  void EcrireLigne(const String& AMessage);

  String FNomTrace;
  String FNomFichierTrace;
  Integer FNbNiveaux;
  Integer FNiveauActivation = 0;
  Integer FNiveauIndentation = 0;
  bool FTraceDatee;
  bool FTracesControle;
};
