#pragma once

#include <gio/gio.h>

#include <string>

// The desktop's session bus through GIO's GDBus, as every backend that
// reaches its desktop's shell over D-Bus uses it: the connection, who owns
// a name, and a call that waits a bounded time and reads its error.

// The session bus, or nullptr when there is none to reach. Never starts
// one: an address of the environment's or the runtime folder's bus only.
// Connecting has the calls' deadline: a bus that takes the connection but
// does not answer within it gives nullptr, with silent set when given.
GDBusConnection* ConnectSessionBus(bool* silent = nullptr);

bool NameHasOwner(GDBusConnection* bus, const char* name);

// Who owns name: the owner's unique name, empty when nobody does; answered
// is false when the bus gave no answer.
struct NameOwnerAnswer {
    bool answered;
    std::string owner;
};
NameOwnerAnswer NameOwner(GDBusConnection* bus, const char* name);

// The process id of the connection with this unique name, as the bus
// knows it; empty when it would not say.
std::string ProcessOfConnection(GDBusConnection* bus, const std::string& uniqueName);

// A method call's answer: its value (nullptr when it failed), or the
// D-Bus error's name (empty when the call had no answer at all) and its
// message, stripped of GIO's remote-error prefix.
struct BusReply {
    GVariant* value;
    std::string errorName;
    std::string message;
};

// Calls method on service's object; replyType (a GVariant type string, or
// nullptr for any) is the answer's type. Never starts the service. The
// caller unrefs value.
BusReply CallMethod(GDBusConnection* bus, const char* service, const char* path, const char* interface,
                    const char* method, GVariant* parameters, const char* replyType);
