/*
 * Writes levelled lines to a file and keeps a process-wide list through which the static methods
 * find a trace by name. The constructor enters the trace in the list and the destructor removes
 * it. Messages pass a level test before EcrireLigne, whereas the activation and deactivation lines
 * go to it directly. EcrireLigne does all the file work and absorbs its exceptions.
 */
#include "noyau/traces/TraceSimple.h"

#include "noyau/dates/HorlogeApplication.h"
#include "noyau/traces/MasquageSecrets.h"
#include "plateforme/Flux.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace {

// Not owning: the traces free themselves; those left at the end of the process are freed with the list.
class TListeTracesSimples final {
public:
  // Each Free runs the trace's destructor, which erases it from this same vector; that is what
  // makes the loop end. The vector outlives the loop because members are destroyed after the
  // destructor's body.
  ~TListeTracesSimples() {
    while (!FTraces.empty())
      FTraces.back()->Free();
  }
  std::vector<TTraceSimple*> FTraces;
};

std::vector<TTraceSimple*>& Traces() {
  static TListeTracesSimples Liste;
  return Liste.FTraces;
}

}  // namespace

String HorodatageTrace(TDateTime ADate) {
  Word Annee, Mois, Jour, Heure, Minute, Seconde, Milli;
  DecodeDateTime(ADate, Annee, Mois, Jour, Heure, Minute, Seconde, Milli);
  return Format(u"%.2d/%.2d/%.4d %.2d:%.2d:%.2d:%.3d"_s,
                {int(Jour), int(Mois), int(Annee), int(Heure), int(Minute), int(Seconde), int(Milli)});
}

TTraceSimple::TTraceSimple(const String& ANomTrace, const String& ANomFichier, bool ATraceDatee, Integer ANbNiveaux,
                           bool ATracesDeControle)
    : FNomTrace(ANomTrace),
      FNomFichierTrace(ANomFichier),
      FNbNiveaux(ANbNiveaux),
      FTraceDatee(ATraceDatee),
      FTracesControle(ATracesDeControle) {
  Traces().push_back(this);
}

TTraceSimple::~TTraceSimple() {
  Desactiver();
  auto& Liste = Traces();
  Liste.erase(std::remove(Liste.begin(), Liste.end(), this), Liste.end());
}

// The new level is stored before the notification, so an override of SurChangementNiveau reads the
// new level from the object and the old one from its argument.
void TTraceSimple::Activer(Integer ANiveau) {
  const Integer Ancien = FNiveauActivation;
  FNiveauActivation = ANiveau;
  SurChangementNiveau(Ancien, ANiveau);
}

// Does nothing at level 0, so the destructor adds no second closing line after an explicit call.
// SurChangementNiveau is not called on this path.
void TTraceSimple::Desactiver() {
  if (FNiveauActivation == 0) return;
  if (FTracesControle && FNiveauActivation >= 1) EcrireLigne(TraceSimple_RS_TraceDesactivee);
  FNiveauActivation = 0;
}

void TTraceSimple::Tracer(const String& ATrace, Integer ANiveau) {
  // At level 2, messages of levels 1 and 2 are written and those of level 3 are dropped.
  if (FNiveauActivation >= ANiveau) EcrireLigne(ATrace);
}

void TTraceSimple::FormatterEtTracer(const String& AFormatTrace, std::initializer_list<TVarRec> AArgs,
                                     Integer ANiveau) {
  // Formatting comes after the test, so a filtered message costs no formatting.
  if (FNiveauActivation >= ANiveau) EcrireLigne(Format(AFormatTrace, AArgs));
}

void TTraceSimple::TracerSi(const String& ATrace, bool ACond, Integer ANiveau) {
  if (ACond) Tracer(ATrace, ANiveau);
}

void TTraceSimple::Activer(const String& ANomTrace, Integer ANiveau) {
  if (TTraceSimple* Trace = Trouver(ANomTrace)) Trace->Activer(ANiveau);
}

void TTraceSimple::Tracer(const String& ANomTrace, const String& ATrace, Integer ANiveau) {
  if (TTraceSimple* Trace = Trouver(ANomTrace)) Trace->Tracer(ATrace, ANiveau);
}

void TTraceSimple::FormatterEtTracer(const String& ANomTrace, const String& AFormatTrace,
                                     std::initializer_list<TVarRec> AArgs, Integer ANiveau) {
  if (TTraceSimple* Trace = Trouver(ANomTrace)) Trace->FormatterEtTracer(AFormatTrace, AArgs, ANiveau);
}

// The list is in creation order: of two traces with the same name, the older is found until it is
// freed.
TTraceSimple* TTraceSimple::Trouver(const String& ANomTrace) {
  for (TTraceSimple* Trace : Traces())
    if (Trace->FNomTrace == ANomTrace) return Trace;
  return nullptr;
}

void TTraceSimple::SurChangementNiveau(Integer AAncienNiveau, Integer ANouveauNiveau) {
  // Activating again at the current level writes nothing.
  if (!FTracesControle || AAncienNiveau == ANouveauNiveau) return;
  if (ANouveauNiveau <= 0)
    EcrireLigne(TraceSimple_RS_TraceDesactivee);
  else
    EcrireLigne(Format(TraceSimple_RS_TraceActivee, {ANouveauNiveau}));
}

void TTraceSimple::EcrireLigne(const String& AMessage) {
  try {
    const String NomFichier = GetNomFichier();
    const bool Existe = QFileInfo::exists(NomFichier);
    // The folder is created only when the file is absent; mkpath also succeeds when the folder
    // already exists.
    if (!Existe && !QDir().mkpath(QFileInfo(NomFichier).absolutePath())) return;
    TFileStream Flux(NomFichier, Existe ? Word(fmOpenReadWrite | fmShareDenyWrite) : Word(fmCreate | fmShareDenyWrite));
    Flux.Seek(0, TSeekOrigin::soEnd);
    const String Blancs(FNiveauIndentation, u' ');
    const String Message = MasquerSecrets(AMessage);
    // The message is an argument, not part of the format, so a percent sign in it is written as it
    // stands.
    const String Ligne = FTraceDatee
                             ? Format(u"%s : %s%s"_s, {HorodatageTrace(THorlogeApplication::Now()), Blancs, Message})
                             : Format(u"%s%s"_s, {Blancs, Message});
    Flux.WriteBuffer((Ligne + u"\r\n"_s).toUtf8());
  } catch (const Exception&) {
    // The line is lost: a trace never fails its caller.
  }
}
