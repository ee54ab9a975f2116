// Drives `stackyard mcp` with the official MCP TypeScript SDK client over standard input and
// output, the way agents talk to it, against a temporary home with one location.
//
// usage: node client.mjs PATH_TO_STACKYARD
import assert from "node:assert/strict";
import { existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StdioClientTransport } from "@modelcontextprotocol/sdk/client/stdio.js";

const stackyard = process.argv[2];
if (!stackyard) {
  console.error("usage: node client.mjs PATH_TO_STACKYARD");
  process.exit(2);
}

// config.json as the app writes it: pretty, keys sorted, " : ", "/" escaped.
const config = `{
  "apps" : [
    {
      "aliases" : [
        "finder",
        "reveal"
      ],
      "appName" : "Finder",
      "badge" : "F",
      "bundleID" : "com.apple.finder",
      "compactTitle" : "Finder",
      "id" : "finder",
      "launch" : {
        "kind" : "reveal"
      },
      "title" : "Finder"
    }
  ],
  "favoritesSectionExpanded" : true,
  "hasOnboarded" : true,
  "hotkeyKeyCode" : 49,
  "hotkeyModifiers" : 2048,
  "individualFolders" : [],
  "keymap" : {
    "return" : "finder"
  },
  "leftPanelWidth" : 192,
  "pinned" : false,
  "restoreGraceSeconds" : 60,
  "rightPanelWidth" : 276,
  "roots" : [
    {
      "colorID" : "blue",
      "icon" : "folder",
      "id" : "code",
      "idempotentCreate" : true,
      "initGit" : false,
      "name" : "Code",
      "rootDir" : "~\\/Code",
      "useDatePrefix" : false,
      "writeGitignore" : true
    }
  ],
  "rootsSectionExpanded" : true,
  "showDockIcon" : false,
  "theme" : "system",
  "uiScale" : 1.15,
  "version" : 4
}`;

const expectedTools = [
  "list_roots", "list_projects", "search_projects", "preview_create_project", "create_project", "open_project",
  "reveal_project", "rename_project", "init_git", "set_project_icon", "add_root", "update_root", "add_folder",
  "list_templates", "list_apps", "list_icons", "get_status",
];

// The structured content of a tool result, after checking that its text says the same.
function structured(result, isError = false) {
  assert.equal(result.isError, isError, JSON.stringify(result));
  assert.equal(result.content.length, 1);
  assert.equal(result.content[0].type, "text");
  assert.deepEqual(JSON.parse(result.content[0].text), result.structuredContent);
  return result.structuredContent;
}

const home = mkdtempSync(join(tmpdir(), "stackyard-mcp-e2e-"));
let serverErrors = "";
try {
  const dataHome = join(home, ".local", "share");
  mkdirSync(join(dataHome, "Stackyard"), { recursive: true });
  writeFileSync(join(dataHome, "Stackyard", "config.json"), config);
  mkdirSync(join(home, "Code", "alpha-app"), { recursive: true });
  mkdirSync(join(home, "Code", "2024-03-05__Launch plan"), { recursive: true });
  mkdirSync(join(home, "Code", "notes"), { recursive: true });

  const transport = new StdioClientTransport({
    command: stackyard,
    args: ["mcp"],
    env: {
      HOME: home,
      XDG_DATA_HOME: dataHome,
      XDG_CONFIG_HOME: join(home, ".config"),
      PATH: process.env.PATH ?? "/usr/bin:/bin",
      LANG: "C.UTF-8",
    },
    stderr: "pipe",
  });
  transport.stderr?.on("data", (chunk) => { serverErrors += chunk; });
  const client = new Client({ name: "stackyard-e2e", version: "1.0.0" });

  // initialize (the SDK checks the negotiated version and the answer's shape)
  await client.connect(transport);
  const info = client.getServerVersion();
  assert.equal(info.name, "stackyard");
  assert.equal(info.title, "Stackyard");
  assert.ok(info.version.length > 0);
  assert.deepEqual(client.getServerCapabilities(), { tools: { listChanged: false } });
  assert.match(client.getInstructions(), /^Stackyard keeps projects as folders inside roots/);
  await client.ping();

  // tools/list
  const { tools } = await client.listTools();
  assert.deepEqual(tools.map((tool) => tool.name), expectedTools);
  const create = tools.find((tool) => tool.name === "create_project");
  assert.deepEqual(create.inputSchema.required, ["name", "root"]);
  assert.equal(create.annotations.idempotentHint, true);

  // list_projects
  const listed = structured(await client.callTool({ name: "list_projects", arguments: {} }));
  assert.deepEqual(listed.projects.map((p) => p.name).sort(), ["Launch plan", "alpha-app", "notes"]);
  assert.equal(listed.total, 3);
  assert.equal(listed.truncated, false);
  const limited = structured(await client.callTool({ name: "list_projects", arguments: { root: "code", limit: 1 } }));
  assert.equal(limited.projects.length, 1);
  assert.equal(limited.truncated, true);

  // search_projects
  const found = structured(await client.callTool({ name: "search_projects", arguments: { query: "alpha" } }));
  assert.equal(found.query, "alpha");
  assert.deepEqual(found.projects.map((p) => [p.name, p.path, p.root, p.match]),
                   [["alpha-app", "~/Code/alpha-app", "code", "prefix"]]);
  assert.equal(found.exactMatch, false);
  const exact = structured(await client.callTool({ name: "search_projects", arguments: { query: "launch plan" } }));
  assert.equal(exact.exactMatch, true);
  assert.equal(exact.projects[0].path, "~/Code/2024-03-05__Launch plan");
  const noQuery = structured(await client.callTool({ name: "search_projects", arguments: {} }), true);
  assert.deepEqual(noQuery, { error: { code: "invalid_arguments", message: "query is required." } });

  // create_project, then again: the folder is reused
  const created = structured(await client.callTool({ name: "create_project", arguments: { name: "Q4 Planning", root: "code" } }));
  assert.equal(created.status, "created");
  assert.equal(created.path, "~/Code/q4_planning");
  assert.ok(existsSync(join(home, "Code", "q4_planning", ".gitignore")));
  const again = structured(await client.callTool({ name: "create_project", arguments: { name: "Q4 Planning", root: "code" } }));
  assert.equal(again.status, "exists");
  assert.equal(again.path, "~/Code/q4_planning");
  const unknownRoot = structured(await client.callTool({ name: "create_project", arguments: { name: "X", root: "nowhere" } }), true);
  assert.equal(unknownRoot.error.code, "unknown_root");

  // An unknown tool is a JSON-RPC error, which the SDK raises.
  await assert.rejects(client.callTool({ name: "no_such_tool", arguments: {} }), /Unknown tool: no_such_tool/);

  await client.close();
  assert.equal(serverErrors, "", "the server wrote to standard error");
  console.log("mcp e2e: all checks passed");
} finally {
  rmSync(home, { recursive: true, force: true });
}
