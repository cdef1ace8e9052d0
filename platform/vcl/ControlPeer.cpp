/*
 * Counts live control peers: up at construction, down at destruction.
 */
#include "platform/vcl/ControlPeer.h"

namespace {
int Live = 0;
}

TControlPeer::TControlPeer() { ++Live; }

TControlPeer::~TControlPeer() { --Live; }

int TControlPeer::LiveCount() { return Live; }
