#!/usr/bin/env python3
"""A small Debug Adapter Protocol client for the tests of kavori's script debugger.

It starts the engine (the protocol on its standard streams) or connects to its port, sends
requests, waits for their responses and for events, and keeps every message the engine sent
(the transcript). Every wait is bounded, so a test never hangs.
"""

import json
import queue
import socket
import subprocess
import threading

TIMEOUT = 20.0


class ProtocolFailure(Exception):
    pass


def frame(body: bytes) -> bytes:
    return b"Content-Length: %d\r\n\r\n" % len(body) + body


class Session:
    """One connection to the engine's debugger: its standard streams or a TCP socket."""

    def __init__(self, argv=None, port=None, stderr_path=None):
        self.transcript = []
        self.pending = []  # messages received but not yet asked for
        self.inbox = queue.Queue()
        self.next_seq = 1
        self.process = None
        self.socket = None
        if argv is not None:
            self.stderr = open(stderr_path, "wb") if stderr_path else subprocess.DEVNULL
            self.process = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.stderr)
            self.reader = self.process.stdout
            self.writer = self.process.stdin
        else:
            self.socket = socket.create_connection(("127.0.0.1", port), timeout=TIMEOUT)
            self.socket.settimeout(None)
            self.reader = self.socket.makefile("rb")
            self.writer = self.socket.makefile("wb")
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        try:
            while True:
                length = None
                while True:
                    line = self.reader.readline()
                    if not line:
                        self.inbox.put(None)
                        return
                    line = line.strip()
                    if not line:
                        break
                    name, _, value = line.partition(b":")
                    if name.strip().lower() == b"content-length":
                        length = int(value)
                body = self.reader.read(length)
                self.inbox.put(json.loads(body.decode("utf-8")))
        except (OSError, ValueError) as error:
            self.inbox.put(error)

    def send_raw(self, data: bytes):
        self.writer.write(data)
        self.writer.flush()

    def send(self, command, **arguments):
        seq = self.next_seq
        self.next_seq += 1
        message = {"seq": seq, "type": "request", "command": command}
        if arguments:
            message["arguments"] = arguments
        self.send_raw(frame(json.dumps(message).encode("utf-8")))
        return seq

    def _next(self):
        try:
            message = self.inbox.get(timeout=TIMEOUT)
        except queue.Empty:
            raise ProtocolFailure("no message from the engine within %.0f s" % TIMEOUT)
        if message is None:
            raise ProtocolFailure("the engine closed the stream")
        if isinstance(message, Exception):
            raise ProtocolFailure("unreadable message: %s" % message)
        self.transcript.append(message)
        return message

    def wait(self, match, what):
        for i, message in enumerate(self.pending):
            if match(message):
                return self.pending.pop(i)
        while True:
            try:
                message = self._next()
            except ProtocolFailure as failure:
                raise ProtocolFailure("waiting for %s: %s" % (what, failure))
            if match(message):
                return message
            self.pending.append(message)

    def response(self, seq):
        return self.wait(lambda m: m.get("type") == "response" and m.get("request_seq") == seq, "the response to %d" % seq)

    def event(self, name):
        return self.wait(lambda m: m.get("type") == "event" and m.get("event") == name, "the event " + name)

    def request(self, command, **arguments):
        """Sends a request and returns the body of its successful response."""
        response = self.response(self.send(command, **arguments))
        if not response.get("success"):
            raise ProtocolFailure("%s failed: %s" % (command, response.get("message")))
        return response.get("body", {})

    def failing(self, command, **arguments):
        """Sends a request that must fail and returns the error message."""
        response = self.response(self.send(command, **arguments))
        if response.get("success"):
            raise ProtocolFailure("%s succeeded but should have failed: %s" % (command, response))
        return response.get("message", "")

    def closed(self):
        """Waits until the engine closes the stream; true when it did."""
        while True:
            try:
                message = self.inbox.get(timeout=TIMEOUT)
            except queue.Empty:
                return False
            if message is None or isinstance(message, Exception):
                return True
            self.transcript.append(message)

    def finish(self):
        """Waits for the engine to end and returns its exit code."""
        if self.process is None:
            self.socket.close()
            return None
        try:
            self.writer.close()
        except OSError:
            pass
        try:
            return self.process.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise ProtocolFailure("the engine did not end")
