// The grammar DSL. This file is fed to `node --input-type=module -` on stdin,
// after three assignments of globalThis.TREE_SITTER_CLI_VERSION_{MAJOR,MINOR,PATCH}.
// It installs the DSL functions as globals, imports the grammar named by the
// TREE_SITTER_GRAMMAR_PATH environment variable and writes the grammar as
// compact JSON to stdout, without a trailing newline.

import { pathToFileURL } from 'node:url';

class GrammarSymbol {
  constructor(name) {
    this.type = 'SYMBOL';
    this.name = name;
  }
}

class RustRegex {
  constructor(value) {
    this.value = value;
  }
}

function normalize(value) {
  if (typeof value === 'undefined') throw new Error('Undefined symbol');
  switch (value.constructor) {
    case String:
      return { type: 'STRING', value };
    case RegExp:
      return value.flags
        ? { type: 'PATTERN', value: value.source, flags: value.flags }
        : { type: 'PATTERN', value: value.source };
    case RustRegex:
      return { type: 'PATTERN', value: value.value };
    case ReferenceError:
      throw value;
    default:
      if (typeof value.type === 'string') return value;
      throw new TypeError(`Invalid rule: ${value}`);
  }
}

// Rejects calls with more than one rule argument, except when the function
// is used directly as an Array.prototype.map callback (rule, index, array).
function checkArguments(args, ruleCount, caller, suffix = '', argType = 'rule') {
  if (ruleCount === 3 && typeof args[1] === 'number' && Array.isArray(args[2])) return;
  if (ruleCount > 1) {
    throw new Error(
      `The \`${caller}\` function only takes one ${argType} argument${suffix}.\n` +
        `You passed in multiple ${argType}s. Did you mean to call \`seq\`?\n`,
    );
  }
}

function checkPrecedence(value) {
  if (value == null) throw new Error('Missing precedence value');
}

function blank() {
  return { type: 'BLANK' };
}

function sym(name) {
  return new GrammarSymbol(name);
}

function seq(...elements) {
  return { type: 'SEQ', members: elements.map((e) => normalize(e)) };
}

function choice(...elements) {
  return { type: 'CHOICE', members: elements.map((e) => normalize(e)) };
}

function optional(value) {
  checkArguments(arguments, arguments.length, 'optional');
  return choice(value, blank());
}

function repeat(value) {
  checkArguments(arguments, arguments.length, 'repeat');
  return { type: 'REPEAT', content: normalize(value) };
}

function repeat1(value) {
  checkArguments(arguments, arguments.length, 'repeat1');
  return { type: 'REPEAT1', content: normalize(value) };
}

function prec(number, rule) {
  checkPrecedence(number);
  checkArguments(arguments, arguments.length - 1, 'prec', ' and a precedence argument');
  return { type: 'PREC', value: number, content: normalize(rule) };
}

prec.left = function (number, rule) {
  if (rule == null) {
    rule = number;
    number = 0;
  }
  checkPrecedence(number);
  checkArguments(arguments, arguments.length - 1, 'prec.left',
    ' and an optional precedence argument');
  return { type: 'PREC_LEFT', value: number, content: normalize(rule) };
};

prec.right = function (number, rule) {
  if (rule == null) {
    rule = number;
    number = 0;
  }
  checkPrecedence(number);
  checkArguments(arguments, arguments.length - 1, 'prec.right',
    ' and an optional precedence argument');
  return { type: 'PREC_RIGHT', value: number, content: normalize(rule) };
};

prec.dynamic = function (number, rule) {
  checkPrecedence(number);
  checkArguments(arguments, arguments.length - 1, 'prec.dynamic', ' and a precedence argument');
  return { type: 'PREC_DYNAMIC', value: number, content: normalize(rule) };
};

function token(value) {
  checkArguments(arguments, arguments.length, 'token', '', 'literal');
  return { type: 'TOKEN', content: normalize(value) };
}

token.immediate = function (value) {
  checkArguments(arguments, arguments.length, 'token.immediate', '', 'literal');
  return { type: 'IMMEDIATE_TOKEN', content: normalize(value) };
};

function alias(rule, value) {
  const result = { type: 'ALIAS', content: normalize(rule), named: false, value: null };
  switch (value.constructor) {
    case String:
      result.named = false;
      result.value = value;
      return result;
    case ReferenceError:
      result.named = true;
      result.value = value.symbol.name;
      return result;
    case Object:
    case GrammarSymbol:
      if (typeof value.type === 'string' && value.type === 'SYMBOL') {
        result.named = true;
        result.value = value.name;
        return result;
      }
  }
  throw new Error(`Invalid alias value ${value}`);
}

function field(name, rule) {
  return { type: 'FIELD', name, content: normalize(rule) };
}

function reserved(wordset, rule) {
  if (typeof wordset !== 'string') {
    throw new Error(`Invalid reserved word set name: ${wordset}`);
  }
  return { type: 'RESERVED', content: normalize(rule), context_name: wordset };
}

function hasOwn(object, key) {
  return object != null && Object.prototype.hasOwnProperty.call(object, key);
}

function grammar(baseGrammar, options) {
  let inherits;
  if (!options) {
    options = baseGrammar;
    baseGrammar = {
      name: null,
      rules: {},
      extras: [normalize(/\s/)],
      conflicts: [],
      externals: [],
      inline: [],
      supertypes: [],
      precedences: [],
      reserved: {},
    };
  } else {
    baseGrammar = baseGrammar.grammar;
    inherits = baseGrammar.name;
  }

  // The externals function gets a `$` that knows every name.
  let externals = baseGrammar.externals;
  if (options.externals) {
    if (typeof options.externals !== 'function') {
      throw new Error("Grammar's 'externals' property must be a function.");
    }
    const externalsRuleBuilder = new Proxy({}, {
      get(_, propertyName) {
        return new GrammarSymbol(propertyName);
      },
    });
    const externalRules = options.externals.call(
      externalsRuleBuilder, externalsRuleBuilder, baseGrammar.externals);
    if (!Array.isArray(externalRules)) {
      throw new Error("Grammar's 'externals' property must return an array of rules.");
    }
    externals = externalRules.map((r) => normalize(r));
  }

  const knownNames = new Set();
  for (const key of Object.keys(options.rules)) knownNames.add(key);
  for (const key of Object.keys(baseGrammar.rules)) knownNames.add(key);
  for (const external of externals) {
    if (typeof external.name === 'string') knownNames.add(external.name);
  }

  const ruleBuilder = new Proxy({}, {
    get(_, propertyName) {
      const symbol = new GrammarSymbol(propertyName);
      if (knownNames.has(propertyName)) return symbol;
      const error = new ReferenceError(`Undefined symbol '${String(propertyName)}'`);
      error.symbol = symbol;
      return error;
    },
  });

  const name = options.name;
  if (typeof name !== 'string') {
    throw new Error("Grammar's 'name' property must be a string.");
  }
  if (!/^[a-zA-Z_]\w*$/.test(name)) {
    throw new Error(
      "Grammar's 'name' property must not start with a digit and cannot contain non-word characters.");
  }

  if (inherits && typeof inherits !== 'string') {
    throw new Error("Base grammar's 'name' property must be a string.");
  }

  const rules = Object.assign({}, baseGrammar.rules);
  if (options.rules) {
    if (typeof options.rules !== 'object') {
      throw new Error("Grammar's 'rules' property must be an object.");
    }
    for (const ruleName of Object.keys(options.rules)) {
      const ruleFn = options.rules[ruleName];
      if (typeof ruleFn !== 'function') {
        throw new Error(`Grammar rules must all be functions. '${ruleName}' rule is not.`);
      }
      const previous = hasOwn(baseGrammar.rules, ruleName) ? baseGrammar.rules[ruleName] : undefined;
      const rule = ruleFn.call(ruleBuilder, ruleBuilder, previous);
      if (rule === undefined) {
        throw new Error(`Rule '${ruleName}' returned undefined.`);
      }
      rules[ruleName] = normalize(rule);
    }
  }

  // Updated in place: a base set keeps its position when overridden.
  const reservedSets = baseGrammar.reserved;
  if (options.reserved) {
    if (typeof options.reserved !== 'object') {
      throw new Error("Grammar's 'reserved' property must be an object.");
    }
    for (const setName of Object.keys(options.reserved)) {
      const setFn = options.reserved[setName];
      if (typeof setFn !== 'function') {
        throw new Error(`Grammar reserved word sets must all be functions. '${setName}' is not.`);
      }
      const previous = hasOwn(reservedSets, setName) ? reservedSets[setName] : undefined;
      const words = setFn.call(ruleBuilder, ruleBuilder, previous);
      if (!Array.isArray(words)) {
        throw new Error(
          `Grammar's reserved word set functions must all return arrays of rules. '${setName}' does not.`);
      }
      reservedSets[setName] = words.map((w) => normalize(w));
    }
  }

  let extras = baseGrammar.extras.slice();
  if (options.extras) {
    if (typeof options.extras !== 'function') {
      throw new Error("Grammar's 'extras' property must be a function.");
    }
    extras = options.extras.call(ruleBuilder, ruleBuilder, baseGrammar.extras);
    if (!Array.isArray(extras)) {
      throw new Error("Grammar's 'extras' function must return an array.");
    }
    extras = extras.map((e) => normalize(e));
  }

  let word = baseGrammar.word;
  if (options.word) {
    word = options.word.call(ruleBuilder, ruleBuilder).name;
    if (typeof word !== 'string') {
      throw new Error("Grammar's 'word' property must be a named rule.");
    }
    if (word === 'ReferenceError') {
      throw new Error("Grammar's 'word' property must be a valid rule name.");
    }
  }

  let conflicts = baseGrammar.conflicts;
  if (options.conflicts) {
    if (typeof options.conflicts !== 'function') {
      throw new Error("Grammar's 'conflicts' property must be a function.");
    }
    const baseConflicts = baseGrammar.conflicts.map((group) => group.map(sym));
    const conflictRules = options.conflicts.call(ruleBuilder, ruleBuilder, baseConflicts);
    if (!Array.isArray(conflictRules)) {
      throw new Error("Grammar's conflicts must be an array of arrays of rules.");
    }
    conflicts = conflictRules.map((group) => {
      if (!Array.isArray(group)) {
        throw new Error("Grammar's conflicts must be an array of arrays of rules.");
      }
      return group.map((symbol) => normalize(symbol).name);
    });
  }

  let inline = baseGrammar.inline;
  if (options.inline) {
    if (typeof options.inline !== 'function') {
      throw new Error("Grammar's 'inline' property must be a function.");
    }
    const baseInline = baseGrammar.inline.map(sym);
    const inlineRules = options.inline.call(ruleBuilder, ruleBuilder, baseInline);
    if (!Array.isArray(inlineRules)) {
      throw new Error("Grammar's inline must be an array of rules.");
    }
    inline = inlineRules
      .filter((symbol, index, all) => {
        if (all.findIndex((s) => s.name === symbol.name) !== index) {
          console.warn(`Warning: duplicate inline rule '${symbol.name}'`);
          return false;
        }
        if (symbol.name === 'ReferenceError') {
          console.warn(`Warning: inline rule '${symbol.symbol.name}' is not defined.`);
          return false;
        }
        return true;
      })
      .map((symbol) => symbol.name);
  }

  let supertypes = baseGrammar.supertypes;
  if (options.supertypes) {
    if (typeof options.supertypes !== 'function') {
      throw new Error("Grammar's 'supertypes' property must be a function.");
    }
    const baseSupertypes = baseGrammar.supertypes.map(sym);
    const supertypeRules = options.supertypes.call(ruleBuilder, ruleBuilder, baseSupertypes);
    if (!Array.isArray(supertypeRules)) {
      throw new Error("Grammar's supertypes must be an array of rules.");
    }
    supertypes = supertypeRules.map((symbol) => {
      if (symbol.name === 'ReferenceError') {
        throw new Error(`Supertype rule \`${symbol.symbol.name}\` is not defined.`);
      }
      return symbol.name;
    });
  }

  let precedences = baseGrammar.precedences;
  if (options.precedences) {
    if (typeof options.precedences !== 'function') {
      throw new Error("Grammar's 'precedences' property must be a function");
    }
    const precedenceRules = options.precedences.call(
      ruleBuilder, ruleBuilder, baseGrammar.precedences);
    if (!Array.isArray(precedenceRules)) {
      throw new Error("Grammar's precedences must be an array of arrays of rules.");
    }
    precedences = precedenceRules.map((list) => {
      if (!Array.isArray(list)) {
        throw new Error("Grammar's precedences must be an array of arrays of rules.");
      }
      return list.map((entry) => normalize(entry));
    });
  }

  if (Object.keys(rules).length === 0) {
    throw new Error('Grammar must have at least one rule.');
  }

  return {
    grammar: {
      name, inherits, word, rules, extras, conflicts, precedences, externals, inline, supertypes,
      reserved: reservedSets,
    },
  };
}

Object.assign(globalThis, {
  alias, blank, choice, optional, prec, repeat, repeat1, reserved, seq, sym, token, grammar,
  field, RustRegex,
});

const grammarPath = process.env.TREE_SITTER_GRAMMAR_PATH;
const grammarModule = await import(pathToFileURL(grammarPath).href);
const grammarObject = grammarModule.default?.grammar ?? grammarModule.grammar;
const output = {
  $schema: 'https://tree-sitter.github.io/tree-sitter/assets/schemas/grammar.schema.json',
  ...grammarObject,
};
process.stdout.write(JSON.stringify(output));
