#pragma once
// A request from outside to stop (SIGINT, SIGTERM) a long run of zep-cli: the handler only notes
// the signal; the runs look at it between documents, finish or roll back the one in hand, and
// stop. A second signal of the same kind ends the process at once, as without the handler.

// Installs the handlers; called once the database is open (the engine's client installs its own
// on its first attachment, which would otherwise shut the connection under the run).
void InstalaInterrupcao();
// The signal received (SIGINT, SIGTERM), or 0.
int SinalRecebido();
