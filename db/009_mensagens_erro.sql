-- Readable Portuguese texts for the database errors a user can meet. padrao is a regular
-- expression (case-insensitive) searched in the error text; {1}, {2}, ... in mensagem take
-- the text of its groups. The first matching row, by ordem, wins.
CREATE TABLE pkg_erro.mensagem_mapa (
    ordem     integer PRIMARY KEY,
    tipo      text NOT NULL UNIQUE,
    padrao    text NOT NULL,
    mensagem  text NOT NULL
);
INSERT INTO pkg_erro.mensagem_mapa (ordem, tipo, padrao, mensagem) VALUES
(10, 'unica',
 'duplicate key value violates unique constraint "([^"]+)"',
 'Registro duplicado: já existe um registro com os mesmos dados (restrição {1}).'),
(20, 'chave_estrangeira_exclusao',
 'update or delete on table "([^"]+)" violates foreign key constraint "([^"]+)" on table "([^"]+)"',
 'O registro de {1} não pode ser excluído ou alterado porque está sendo usado em {3} (restrição {2}).'),
(30, 'chave_estrangeira',
 'insert or update on table "([^"]+)" violates foreign key constraint "([^"]+)"',
 'O registro de {1} faz referência a um registro que não existe (restrição {2}).'),
(40, 'nao_nulo',
 'null value in column "([^"]+)" of relation "([^"]+)" violates not-null constraint',
 'O campo {1} de {2} deve ser informado.'),
(41, 'nao_nulo_sem_tabela',
 'null value in column "([^"]+)" violates not-null constraint',
 'O campo {1} deve ser informado.'),
(50, 'verificacao',
 'new row for relation "([^"]+)" violates check constraint "([^"]+)"',
 'Valor não permitido em {1} (regra {2}).'),
(60, 'permissao',
 'permission denied for (?:table|relation|view|sequence|schema|function|procedure|database) ([^\s]+)',
 'O usuário não tem permissão para acessar {1}. Procure o administrador do sistema.'),
(70, 'conexao_perdida',
 '(server closed the connection unexpectedly|no connection to the server|terminating connection|could not receive data from server|could not send data to server|connection to server .* failed|could not connect to server|connection not open|SSL SYSCALL error)',
 'A conexão com o banco de dados foi perdida. Feche a tela e entre novamente no sistema.'),
(80, 'texto_longo',
 'value too long for type character(?: varying)?\((\d+)\)',
 'O texto informado é maior que o permitido ({1} caracteres).');
GRANT SELECT ON pkg_erro.mensagem_mapa TO dravo_user;
