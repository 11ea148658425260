"""A caller of a session-bus service in a process of its own
(tools/gnome_bus_client.py): its calls and their replies, the signals it
received, its process id, and its end, gentle or by SIGKILL."""

import json
import os
import queue
import subprocess
import sys
import threading

import processes
from gnome_bus import BusError
from waiting import wait_for

TOOL = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools", "gnome_bus_client.py")
REPLY_TIMEOUT = 15


class BusClient:
    def __init__(self, destination, path, interface):
        self.process = subprocess.Popen([sys.executable, TOOL, destination, path, interface], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True)
        self.pid = self.process.pid
        self.replies = queue.Queue()
        self.signals = []
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        self.unique_name = self._next_reply()["ready"]

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()
        return False

    def _read(self):
        for line in self.process.stdout:
            message = json.loads(line)
            if "signal" in message:
                self.signals.append((message["signal"], tuple(message["arguments"])))
            else:
                self.replies.put(message)
        self.replies.put({"ended": True})

    def _next_reply(self):
        try:
            message = self.replies.get(timeout=REPLY_TIMEOUT)
        except queue.Empty:
            raise AssertionError(f"no reply from the bus client within {REPLY_TIMEOUT} s") from None
        if "ended" in message:
            raise AssertionError(f"the bus client ended with status {self.process.wait()}")
        return message

    def call(self, method, signature=None, arguments=()):
        """The reply's values as a list; an error reply raises BusError."""
        request = {"method": method, "signature": signature, "arguments": list(arguments)}
        self.process.stdin.write(json.dumps(request) + "\n")
        self.process.stdin.flush()
        reply = self._next_reply()
        if "error" in reply:
            raise BusError(reply["error"], reply["message"])
        return reply["reply"]

    def wait_for_signal(self, member, timeout):
        """The arguments of the first emission of member received."""
        found = wait_for(lambda: [arguments for name, arguments in self.signals if name == member], bool, timeout,
                         f"signal {member} at the bus client")
        return found[0]

    def kill(self):
        processes.kill(self.process)

    def close(self):
        if self.process.poll() is None:
            try:
                self.process.stdin.close()
            except BrokenPipeError:
                pass
        processes.stop(self.process)
        self.reader.join(timeout=processes.STOP_TIMEOUT)
