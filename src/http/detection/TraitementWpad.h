#pragma once
// WPAD: the URL of the automatic configuration script found by DNS, "http://wpad.<domain>/wpad.dat" for the
// first "wpad" name of the local domain and its parents that resolves. A parent of a single label is never
// tried: "wpad.<top-level domain>" belongs to whoever registers it. DHCP gives nothing here. The candidates are
// asked all at once, so that a silent name server costs its time-outs once, not once per name, and never
// longer than the limit of a script's evaluation.

#include "http/configuration/TraitementConfigClientsHttp.h"

#include <functional>
#include <memory>

// WinHTTP's detection targets.
inline constexpr Cardinal WINHTTP_AUTO_DETECT_TYPE_DHCP = 1;
inline constexpr Cardinal WINHTTP_AUTO_DETECT_TYPE_DNS_A = 2;

// The local domain: the first of LOCALDOMAIN's, then of the resolver's "search" or "domain" line, then the
// domain of the host's full name; empty when none.
String DomaineLocalWpad();
// "wpad.a.b.c", "wpad.b.c" for "a.b.c".
QStringList CandidatsWpad(const String& ADomaine);
// Whether a name has an address. Called on a thread of its own, which it may hold for the resolver's own
// time-outs.
using TResolveurWpad = std::function<bool(const String& ANom)>;
// The system's resolver.
bool ResoudreNomWpad(const String& ANom);
// The URL of the first of ACandidats, in their order, that resolves. All are asked at once, each on a thread
// left to end alone when ADelaiMs (ms) comes first; then the first that has resolved by then. Empty when none.
String DetecterUrlWpadParDns(const QStringList& ACandidats, const TResolveurWpad& AResolveur, Int64 ADelaiMs);
// The candidates of the local domain, through the system's resolver.
String DetecterUrlWpadParDns(Int64 ADelaiMs);

class TThreadWpad final : public TThreadTraitementConfigClientsHttp {
public:
  // The limit is the setting reseau.DelaiMaxScriptProxy when the thread is made.
  TThreadWpad(TThreadConfigClientsHttp* AThreadConfig, Cardinal ACible);
  ~TThreadWpad() override { WaitFor(); }

  const String& GetUrl() const { return FUrl; }

protected:
  void Execute() override;

private:
  const Cardinal FCible;
  const Int64 FDelaiMs;
  String FUrl;
};

class TTraitementWpad final : public TTraitementConfigClientsHttp {
public:
  TTraitementWpad(const IRef<IReveilThread>& AReveilThread, TThreadConfigClientsHttp* AThreadConfig, Cardinal ACible);

  // A URL found becomes the script URL when there is none yet, else only a known one.
  void Traiter(TypeConfigClientsHttp& AConfig) override;

protected:
  ~TTraitementWpad() override = default;

private:
  std::unique_ptr<TThreadWpad> FThread;
};
