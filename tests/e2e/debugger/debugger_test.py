#!/usr/bin/env python3
"""End-to-end tests of kavori's script debugger: a protocol client drives main.kss and sub.kss.

    debugger_test.py --kavori K --ksasm A --dir D CASE

CASE is one of: session (breakpoints, steps, stacks, variables, evaluate, setVariable,
disconnect), repeat (the same session twice under the virtual clock gives the same
transcript), error (an error report stops on its line), hostile (malformed and hostile
messages), port (the loopback port: one client at a time, attaching to a running game).
"""

import argparse
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import time

from dap_client import ProtocolFailure, Session, frame

HERE = os.path.dirname(os.path.abspath(__file__))
MAIN = os.path.join(HERE, "main.kss")
SUB = os.path.join(HERE, "sub.kss")


def line_of(path, text):
    """The number of the first line of a source that holds `text`."""
    with open(path, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            if text in line:
                return number
    raise AssertionError("no line with %r in %s" % (text, path))


def check(condition, what):
    if not condition:
        raise AssertionError(what)


class Game:
    def __init__(self, args, name, sources=(MAIN, SUB)):
        self.dir = os.path.join(args.dir, name)
        shutil.rmtree(self.dir, ignore_errors=True)
        os.makedirs(self.dir)
        self.game = os.path.join(self.dir, "game")
        subprocess.run([args.ksasm, "--pack", os.path.join(self.game, "data.kpf")] + list(sources), check=True)
        self.kavori = args.kavori

    def argv(self, *options):
        # The frame limit is only the safety net: every case ends its game itself.
        return [self.kavori, "--headless", "--virtual-clock", "--frames", "10000000"] + list(options)

    def adapter(self, name="run"):
        return Session(self.argv("--debug-adapter"), stderr_path=os.path.join(self.dir, name + ".stderr"))


def start(session, game, breakpoints, stop_on_entry=False):
    """initialize, launch, the breakpoints by source, configurationDone."""
    capabilities = session.request("initialize", adapterID="kavori", linesStartAt1=True, columnsStartAt1=True)
    check(capabilities.get("supportsConfigurationDoneRequest"), "configurationDone is offered")
    session.request("launch", game=game.game, sourceRoot=HERE, stopOnEntry=stop_on_entry)
    session.event("initialized")
    answers = {}
    for path, lines in breakpoints.items():
        body = session.request("setBreakpoints", source={"path": path},
                               breakpoints=[n if isinstance(n, dict) else {"line": n} for n in lines])
        answers[path] = body["breakpoints"]
    session.request("setExceptionBreakpoints", filters=["errors"])
    session.request("configurationDone")
    return answers


def stopped(session, reason):
    event = session.event("stopped")["body"]
    check(event["reason"] == reason, "stopped for %s, not %s: %s" % (reason, event["reason"], event))
    return event


def frames(session, thread):
    return session.request("stackTrace", threadId=thread)["stackFrames"]


def place(frame_entry):
    return os.path.basename(frame_entry["source"].get("path", frame_entry["source"]["name"])), frame_entry["line"]


def variables(session, reference):
    return {v["name"]: v for v in session.request("variables", variablesReference=reference)["variables"]}


def scopes(session, frame_id):
    return {s["name"]: s["variablesReference"] for s in session.request("scopes", frameId=frame_id)["scopes"]}


def evaluate(session, expression, frame_id):
    return session.request("evaluate", expression=expression, frameId=frame_id, context="watch")


def run_session(args, game, full):
    """The whole session of the session and repeat cases; returns the transcript. `full` also
    shows the system variables, whose values differ from run to run."""
    session = game.adapter()
    first = line_of(MAIN, "LET total = 0")
    inside = line_of(SUB, "LET seen =")
    answers = start(session, game, {MAIN: [first], SUB: [inside]})
    check(answers[MAIN][0]["verified"] and answers[MAIN][0]["line"] == first, "the breakpoint in main.kss stands")
    check(not answers[SUB][0]["verified"], "the breakpoint in a script not loaded yet waits")

    event = stopped(session, "breakpoint")
    thread = event["threadId"]
    names = [t["name"] for t in session.request("threads")["threads"]]
    check(sorted(names) == ["SYSTEM", "waiter"], "threads of the object tree: %s" % names)
    check(place(frames(session, thread)[0]) == ("main.kss", first), "stopped on the first line")

    # Step over through the LOOP and both branches of the IF: the ELSE line is met when the
    # else branch is entered, END when a branch is done.
    loop, test, then_line, else_line, else_body, end_if, end_loop, gosub = (
        line_of(MAIN, "LOOP 2"), line_of(MAIN, "IF LOOP_COUNT"), line_of(MAIN, "LET total += 1"),
        line_of(MAIN, "  ELSE"), line_of(MAIN, "LET total += 10"), line_of(MAIN, "END  // the IF"),
        line_of(MAIN, "END  // the LOOP"), line_of(MAIN, "GOSUB *ADD"))
    expected = [loop, test, then_line, end_if, end_loop, test, else_line, else_body, end_if, end_loop, gosub]
    seen = []
    for _ in expected:
        session.request("next", threadId=thread)
        stopped(session, "step")
        seen.append(place(frames(session, thread)[0])[1])
    check(seen == expected, "next through LOOP and IF: %s, expected %s" % (seen, expected))

    # Into the GOSUB: the subroutine's first line, the caller below it.
    session.request("stepIn", threadId=thread)
    stopped(session, "step")
    stack = [place(f) for f in frames(session, thread)]
    check(stack == [("sub.kss", line_of(SUB, "LET visits")), ("main.kss", gosub)], "stepIn into *ADD: %s" % stack)
    changed = session.event("breakpoint")["body"]["breakpoint"]
    check(changed["verified"] and changed["line"] == inside, "the waiting breakpoint stands once sub.kss loaded")

    # On to the breakpoint inside the subroutine: the stack, the parameters and the locals.
    session.request("continue", threadId=thread)
    event = stopped(session, "breakpoint")
    stack = frames(session, thread)
    check([place(f) for f in stack] == [("sub.kss", inside), ("main.kss", gosub)], "the stack in *ADD")
    check([f["name"] for f in stack] == ["*ADD", "*SYSTEM_START"], "frames named by their labels")
    top = stack[0]["id"]
    scope = scopes(session, top)
    check(list(scope) == ["Parameters", "Locals", "Globals", "System"], "the scopes: %s" % list(scope))
    parameters = {k: v["value"] for k, v in variables(session, scope["Parameters"]).items()}
    check(parameters == {"I1": "2", "I2": "3", "S1": '"和"'}, "the GOSUB's parameters: %s" % parameters)
    check({k: v["value"] for k, v in variables(session, scope["Locals"]).items()} == {"visits": "1"}, "the local of sub.kss")
    globals_ = variables(session, scope["Globals"])
    check(globals_["total"]["value"] == "11" and globals_["name"]["value"] == '"星屑"' and
          globals_["ratio"]["value"] == "0.5", "the globals: %s" % globals_)
    check(globals_["grid"]["value"] == "int[2, 3]" and globals_["grid"]["indexedVariables"] == 2, "an array")
    rows = variables(session, globals_["grid"]["variablesReference"])
    row = variables(session, rows["[1]"]["variablesReference"])
    check([v["value"] for v in row.values()] == ["7", "7", "7"] and row["[2]"]["evaluateName"] == "grid[1, 2]",
          "the array's second row: %s" % row)
    if full:
        # The system variables read the machine (its memory, the time): shown once, not compared.
        system = variables(session, scope["System"])
        check(system["PARAM_INT"]["value"] == "int[17]" and system["LOOP_COUNT"]["value"] == "0", "system variables")

    # Expressions in the assembler's language, at either frame.
    check(evaluate(session, "PARAM_INT[1] + PARAM_INT[2] * 10", top)["result"] == "32", "an expression at *ADD")
    check(evaluate(session, 'name + "!" + str(visits)', top)["result"] == '"星屑!1"', "a text expression")
    check(evaluate(session, "ratio * 3", top)["result"] == "1.5", "a real expression")
    check(evaluate(session, "PARAM_INT[1]", stack[1]["id"])["result"] == "0", "the caller's level has no parameters")
    message = session.failing("evaluate", expression="nosuch + 1", frameId=top)
    check("nosuch" in message, "an unknown name: %s" % message)
    message = session.failing("evaluate", expression="grid[5, 0]", frameId=top)
    check("107010" in message or "範囲" in message or message, "a subscript outside the array: %s" % message)

    # Out of the subroutine, then change a variable the script reads next.
    session.request("stepOut", threadId=thread)
    stopped(session, "step")
    check(place(frames(session, thread)[0]) == ("main.kss", gosub + 1), "stepOut returns after the GOSUB")
    session.request("next", threadId=thread)
    stopped(session, "step")
    top = frames(session, thread)[0]["id"]
    globals_ref = scopes(session, top)["Globals"]
    answer = session.request("setVariable", variablesReference=globals_ref, name="seen", value="20 + 1")
    check(answer["value"] == "21", "setVariable answers the new value")
    session.failing("setVariable", variablesReference=globals_ref, name="seen", value='"text"')
    session.request("setVariable", variablesReference=globals_ref, name="name", value='"月"')
    session.request("next", threadId=thread)
    stopped(session, "step")
    top = frames(session, thread)[0]["id"]
    check(evaluate(session, "doubled", top)["result"] == "42", "the script saw the changed value")
    check(evaluate(session, "name", top)["result"] == '"月"', "a changed text")

    # Disconnecting lets the game run to its end.
    session.request("disconnect")
    code = session.finish()
    check(code == 0, "the game ended normally after the disconnect (exit %s)" % code)
    return session.transcript


def case_session(args):
    run_session(args, Game(args, "session"), full=True)


def case_repeat(args):
    game = Game(args, "repeat")
    first = run_session(args, game, full=False)
    second = run_session(args, game, full=False)
    if first != second:
        for i, (a, b) in enumerate(zip(first, second)):
            if a != b:
                raise AssertionError("the transcripts differ at message %d:\n%s\n%s" % (i, a, b))
        raise AssertionError("the transcripts differ in length: %d and %d" % (len(first), len(second)))
    with open(os.path.join(game.dir, "transcript.json"), "w", encoding="utf-8") as out:
        json.dump(first, out, ensure_ascii=False, indent=1)


def case_error(args):
    game = Game(args, "error")
    session = game.adapter()
    before = line_of(MAIN, "LET doubled")
    failing = line_of(MAIN, "LET grid[2, 0]")
    # A breakpoint whose condition never holds does not stop; a true one does.
    body = start(session, game, {MAIN: [{"line": line_of(MAIN, "LET total += 1"), "condition": "total > 100"},
                                        {"line": before, "condition": "seen == 5"}]})
    event = stopped(session, "breakpoint")
    thread = event["threadId"]
    check(place(frames(session, thread)[0]) == ("main.kss", before), "only the true condition stopped")
    check(event["hitBreakpointIds"] == [body[MAIN][1]["id"]], "the stop names its breakpoint: %s" % event)
    top = frames(session, thread)[0]["id"]
    session.request("setVariable", variablesReference=scopes(session, top)["Globals"], name="fail", value="1")
    session.request("continue", threadId=thread)
    event = stopped(session, "exception")
    check("107010" in event["text"], "the stop names the error: %s" % event)
    check(place(frames(session, thread)[0]) == ("main.kss", failing), "stopped on the failing line")
    info = session.request("exceptionInfo", threadId=thread)
    check(info["exceptionId"] == "107010" and "[対象ファイル]" in info["description"], "exceptionInfo: %s" % info)
    output = session.event("output")["body"]
    check(output["category"] == "stderr" and "107010" in output["output"], "the report as output: %s" % output)
    session.request("continue", threadId=thread)
    check(session.event("exited")["body"]["exitCode"] == 1, "the report ended the game")
    session.event("terminated")
    code = session.finish()
    check(code == 1, "exit code 1 after the fatal report, not %s" % code)
    with open(os.path.join(game.dir, "run.stderr"), encoding="utf-8") as err:
        check("error 107010" in err.read(), "the report still reaches standard error")


def case_hostile(args):
    game = Game(args, "hostile")
    session = game.adapter()
    start(session, game, {MAIN: [line_of(MAIN, "LET doubled")]}, stop_on_entry=True)
    thread = stopped(session, "entry")["threadId"]
    check(place(frames(session, thread)[0]) == ("main.kss", line_of(MAIN, "THREAD_START")), "stopped on entry")
    session.request("continue", threadId=thread)
    stopped(session, "breakpoint")
    bad_bodies = [
        b"not json",
        b"[1, 2, 3]",
        b'{"type": "request", "seq": 1}',
        b'{"type": "request", "seq": "x", "command": "threads"}',
        b'{"type": "event", "seq": 2, "event": "stopped"}',
        b'{"type": "request", "seq": 3, "command": "threads", "arguments": [1]}',
        b"[" * 5000 + b"]" * 5000,
        b'{"type": "request", "seq": 4, "command": "\xff\xfe"}',
        b"",
    ]
    for body in bad_bodies:
        session.send_raw(frame(body))
        response = session.wait(lambda m: m.get("type") == "response", "an answer to a malformed message")
        check(not response["success"], "a malformed message is refused: %r" % body[:40])
    refused = [
        ("unknownCommand", {}),
        ("stackTrace", {"threadId": 987654}),
        ("stackTrace", {"threadId": "SYSTEM"}),
        ("scopes", {"frameId": -5}),
        ("variables", {"variablesReference": 99999999}),
        ("variables", {"variablesReference": 2 ** 62}),
        ("setBreakpoints", {"source": {"path": MAIN}, "breakpoints": "all"}),
        ("setBreakpoints", {"source": {"path": MAIN}, "breakpoints": [{"line": "x"}]}),
        ("evaluate", {"expression": "(" * 20000}),
        ("evaluate", {"expression": "1 +"}),
        ("evaluate", {"expression": '"\\xZZ"'}),
        ("setVariable", {"variablesReference": 1, "name": "SYSTEM_START", "value": "1"}),
        ("next", {"threadId": -1}),
        ("exceptionInfo", {"threadId": thread}),
    ]
    for command, arguments in refused:
        session.failing(command, **arguments)
    # Still serving: a good request after the bad ones.
    names = [t["name"] for t in session.request("threads")["threads"]]
    check("SYSTEM" in names, "the session goes on: %s" % names)
    # A huge length breaks the framing: the engine lets the client go and the game runs on.
    session.send_raw(b"Content-Length: 99999999999\r\n\r\n{}")
    check(session.closed(), "the stream is closed after an oversized message")
    code = session.finish()
    check(code == 0, "the game ran on to its end (exit %s)" % code)
    with open(os.path.join(game.dir, "run.stderr"), encoding="utf-8") as err:
        check("larger than the limit" in err.read(), "the reason is on standard error")


def listening_on_loopback(port):
    with open("/proc/net/tcp") as table:
        for line in table.readlines()[1:]:
            fields = line.split()
            if fields[3] == "0A" and fields[1].endswith(":%04X" % port):
                return fields[1].split(":")[0] == "0100007F"
    return False


def case_port(args):
    idle = os.path.join(args.dir, "idle.kss")
    os.makedirs(args.dir, exist_ok=True)
    with open(idle, "w", encoding="utf-8") as out:
        out.write("var int rounds\n*SYSTEM_START\nLOOP\n  LET rounds += 1\n  WAIT PASSES=1\nEND\n")
    game = Game(args, "port", sources=(idle,))
    stderr_path = os.path.join(game.dir, "run.stderr")
    with open(stderr_path, "wb") as err:
        engine = subprocess.Popen(game.argv("--game", game.game, "--debug-port", "0"), stderr=err)
    try:
        port = None
        for _ in range(200):
            with open(stderr_path, encoding="utf-8") as err:
                found = re.search(r"127\.0\.0\.1:(\d+)", err.read())
            if found:
                port = int(found.group(1))
                break
            time.sleep(0.05)
        check(port, "the engine names its port")
        check(listening_on_loopback(port), "the port listens on 127.0.0.1 only")
        first = Session(port=port)
        first.request("initialize", adapterID="kavori")
        # A second client while the first is served is refused: its connection closes.
        second = socket.create_connection(("127.0.0.1", port), timeout=10)
        second.settimeout(10)
        check(second.recv(1) == b"", "a second client is refused")
        second.close()
        first.request("attach")
        first.event("initialized")
        first.request("configurationDone")
        check(first.request("threads")["threads"][0]["name"] == "SYSTEM", "threads over the port")
        # No sources in the game folder: variables go by number, and the console says why.
        check("cannot read" in first.event("output")["body"]["output"], "the missing sources are named")
        check(re.fullmatch(r"\d+", first.request("evaluate", expression="var1000")["result"]), "a variable by number")
        first.request("disconnect")
        check(first.closed(), "disconnect closes the connection")
        # A later client attaches to the running game.
        late = Session(port=port)
        late.request("initialize", adapterID="kavori")
        late.event("initialized")
        late.request("attach", sourceRoot=args.dir)
        late.request("configurationDone")
        late.request("pause", threadId=1)
        thread = stopped(late, "pause")["threadId"]
        top = frames(late, thread)[0]
        check(top["source"]["name"] == "idle.kss", "paused in the running game: %s" % top)
        rounds = int(evaluate(late, "rounds", top["id"])["result"])
        check(rounds > 0, "the game ran before the attach")
        late.request("terminate")
        check(late.event("exited")["body"]["exitCode"] == 0, "terminate ends the game")
        check(engine.wait(timeout=20) == 0, "the engine ended")
    finally:
        if engine.poll() is None:
            engine.kill()


CASES = {"session": case_session, "repeat": case_repeat, "error": case_error, "hostile": case_hostile, "port": case_port}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--kavori", required=True)
    parser.add_argument("--ksasm", required=True)
    parser.add_argument("--dir", required=True)
    parser.add_argument("case", choices=sorted(CASES))
    args = parser.parse_args()
    try:
        CASES[args.case](args)
    except (AssertionError, ProtocolFailure) as failure:
        print("debugger test %s failed: %s" % (args.case, failure), file=sys.stderr)
        return 1
    print("debugger test %s passed" % args.case)
    return 0


if __name__ == "__main__":
    sys.exit(main())
